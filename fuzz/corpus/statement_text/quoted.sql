WITH recent AS (SELECT * FROM items) SELECT $q$ ; $q$, E'it\'s', "a;b" /* ; */ FROM recent;
