-- The test cluster's schema, run by scripts/pg-test-cluster.sh as the administrator. The
-- passwords come in as psql variables, made anew for each cluster.
CREATE ROLE shop LOGIN PASSWORD :'shop_password';
CREATE ROLE other LOGIN PASSWORD :'other_password';
-- Logged in with a wrong password only: the test of one login per connection counts its
-- failures in the server's log by this name.
CREATE ROLE counted LOGIN PASSWORD :'other_password';
CREATE DATABASE shop OWNER shop ENCODING 'UTF8' TEMPLATE template0;
\connect shop
SET ROLE shop;

CREATE TABLE categories (
  id serial PRIMARY KEY,
  data text,
  list_type varchar(32),
  service varchar(255),
  sync_token varchar(255),
  username varchar(128)
);

CREATE TABLE items (
  id serial PRIMARY KEY,
  category_id int4 REFERENCES categories,
  data text,
  content_type varchar(100),
  item_state varchar(32),
  etag varchar(64),
  path varchar(255),
  modified timestamp,
  created timestamptz
);

-- Counts the calls of bump(): a query that calls it and is only described leaves it empty.
CREATE TABLE visits (n int4);
CREATE FUNCTION bump() RETURNS int4 LANGUAGE sql VOLATILE AS $$ INSERT INTO visits VALUES (1) RETURNING n $$;

CREATE SCHEMA sales;
CREATE TABLE sales."Order Lines" (line_no int2, amount numeric(12, 2), note varchar(20));

INSERT INTO categories (data, list_type, service, sync_token, username)
  VALUES ('{}', 'contacts', 'https://dav.example/', 'token-1', 'ann');
INSERT INTO items (category_id, data, content_type, item_state, etag, path, modified, created)
  VALUES (1, 'BEGIN:VCARD', 'text/vcard', 'synced', 'e1', '/ann/1.vcf', now(), now());
