-- The schema of the Firebird test server's database and of the file the embedded engine opens,
-- run by scripts/fb-test-server.sh as the user SHOP, who then owns every table. The database's
-- default character set is UTF8.

-- As a WebDAV storage keeps its categories and items.
CREATE TABLE categories (
  id INTEGER NOT NULL PRIMARY KEY,
  data BLOB SUB_TYPE TEXT,
  list_type VARCHAR(32),
  service VARCHAR(255),
  sync_token VARCHAR(255),
  username VARCHAR(128)
);

CREATE TABLE items (
  id INTEGER NOT NULL PRIMARY KEY,
  category_id INTEGER REFERENCES categories,
  data BLOB SUB_TYPE TEXT,
  content_type VARCHAR(100),
  item_state VARCHAR(32),
  etag VARCHAR(64),
  path VARCHAR(255),
  modified TIMESTAMP,
  created DATE
);

-- A column of each type of the type table, and text in a character set of one byte.
CREATE TABLE all_types (
  t_smallint SMALLINT,
  t_integer INTEGER,
  t_bigint BIGINT,
  t_float FLOAT,
  t_double DOUBLE PRECISION,
  t_numeric NUMERIC(12, 2),
  t_numeric_small NUMERIC(4, 1),
  t_numeric_fine NUMERIC(10, 6),
  t_char CHAR(8),
  t_varchar VARCHAR(40),
  t_text BLOB SUB_TYPE TEXT,
  t_blob BLOB SUB_TYPE BINARY,
  t_date DATE,
  t_time TIME,
  t_timestamp TIMESTAMP,
  t_boolean BOOLEAN,
  t_latin_char CHAR(6) CHARACTER SET WIN1252,
  t_latin_varchar VARCHAR(20) CHARACTER SET WIN1252,
  t_latin_text BLOB SUB_TYPE TEXT CHARACTER SET WIN1252,
  t_array INTEGER[3]
);

-- Counts the calls of BUMP: a query that selects from it and is only described leaves it empty.
CREATE TABLE visits (n INTEGER);

SET TERM ^ ;
CREATE PROCEDURE bump RETURNS (n INTEGER) AS
BEGIN
  INSERT INTO visits VALUES (1);
  n = 1;
  SUSPEND;
END^
SET TERM ; ^

INSERT INTO categories (id, data, list_type, service, sync_token, username)
  VALUES (1, '{}', 'contacts', 'https://dav.example/', 'token-1', 'ann');
INSERT INTO items (id, category_id, data, content_type, item_state, etag, path, modified, created)
  VALUES (1, 1, 'BEGIN:VCARD', 'text/vcard', 'synced', 'e1', '/ann/1.vcf', CURRENT_TIMESTAMP, CURRENT_DATE);
COMMIT;
