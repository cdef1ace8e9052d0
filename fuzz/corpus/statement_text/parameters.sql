SELECT i.path, c.name
FROM items i JOIN categories c ON c.id = i.category_id
WHERE i.id = :ID AND c.kind = :Kind::text -- :no
