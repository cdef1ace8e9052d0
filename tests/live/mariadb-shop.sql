-- The MariaDB test server's schema, run by scripts/my-test-server.sh as root. The passwords come
-- in as user variables, made anew for each server; a password must be written as a literal, so
-- the statements that set them are made from the variables.
EXECUTE IMMEDIATE CONCAT('ALTER USER root@localhost IDENTIFIED BY ', QUOTE(@admin_password));
-- Only root on the socket: the accounts the install made for other hosts go.
DROP USER IF EXISTS root@'127.0.0.1', root@'::1';
EXECUTE IMMEDIATE CONCAT('DROP USER IF EXISTS root@', QUOTE(@@hostname));
EXECUTE IMMEDIATE CONCAT('CREATE USER shop@localhost IDENTIFIED BY ', QUOTE(@shop_password));
EXECUTE IMMEDIATE CONCAT('CREATE USER other@localhost IDENTIFIED BY ', QUOTE(@other_password));

CREATE DATABASE shop CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
-- shop may write, so that a session's own read-only setting is what keeps it from writing.
GRANT ALL ON shop.* TO shop@localhost;
USE shop;

CREATE TABLE categories (
  id int AUTO_INCREMENT PRIMARY KEY,
  data text,
  list_type varchar(32),
  service varchar(255),
  sync_token varchar(255),
  username varchar(128)
);

CREATE TABLE items (
  id int AUTO_INCREMENT PRIMARY KEY,
  category_id int REFERENCES categories (id),
  data text,
  content_type varchar(100),
  item_state varchar(32),
  etag varchar(64),
  path varchar(255),
  modified datetime,
  created date
);

-- Counts the calls of bump(): a query that calls it and is only described leaves it empty.
CREATE TABLE visits (n int);
DELIMITER //
CREATE FUNCTION bump() RETURNS int MODIFIES SQL DATA
BEGIN
  INSERT INTO visits VALUES (1);
  RETURN 1;
END//
DELIMITER ;

-- A column of every type that the type table maps, named after it.
CREATE TABLE all_types (
  c_tinyint tinyint,
  c_tinyint1 tinyint(1),
  c_bool boolean,
  c_tinyint_unsigned tinyint unsigned,
  c_smallint smallint,
  c_smallint_unsigned smallint unsigned,
  c_mediumint mediumint,
  c_mediumint_unsigned mediumint unsigned,
  c_int int,
  c_int_unsigned int unsigned,
  c_bigint bigint,
  c_bigint_unsigned bigint unsigned,
  c_float float,
  c_double double,
  c_decimal_12_2 decimal(12, 2),
  c_decimal_18_4 decimal(18, 4),
  c_decimal_19_2 decimal(19, 2),
  c_decimal_10_6 decimal(10, 6),
  c_decimal_10 decimal(10),
  c_decimal_unsigned decimal(8, 3) unsigned,
  c_date date,
  c_time time,
  c_datetime datetime,
  c_timestamp timestamp NULL,
  c_year year,
  c_char char(8),
  c_varchar varchar(40),
  c_varchar_latin1 varchar(40) CHARACTER SET latin1,
  c_tinytext tinytext,
  c_text text,
  c_mediumtext mediumtext,
  c_longtext longtext,
  c_binary binary(16),
  c_varbinary varbinary(64),
  c_tinyblob tinyblob,
  c_blob blob,
  c_mediumblob mediumblob,
  c_longblob longblob,
  c_enum enum('new', 'synced', 'deleted'),
  c_set set('read', 'write'),
  c_bit bit(8),
  c_json json,
  c_geometry geometry
);

INSERT INTO categories (data, list_type, service, sync_token, username)
  VALUES ('{}', 'contacts', 'https://dav.example/', 'token-1', 'ann');
INSERT INTO items (category_id, data, content_type, item_state, etag, path, modified, created)
  VALUES (1, 'BEGIN:VCARD', 'text/vcard', 'synced', 'e1', '/ann/1.vcf', now(), curdate());
