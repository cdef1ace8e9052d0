-- The example database: categories and items as a WebDAV synchronisation stores them.
CREATE TABLE categories (
  ID INTEGER PRIMARY KEY,
  Data TEXT,
  ListType VARCHAR(32),
  ServiceName VARCHAR(255),
  SyncToken VARCHAR(255),
  UserName NVARCHAR(128)
);

CREATE TABLE items (
  ID INTEGER PRIMARY KEY,
  CategoryID INTEGER REFERENCES categories(ID),
  Data TEXT,
  ContentType VARCHAR(100),
  ItemState VARCHAR(32),
  ETag VARCHAR(64),
  Path VARCHAR(255),
  ModifiedDate DATETIME,
  CreationDate DATETIME
);

INSERT INTO categories (ID, Data, ListType, ServiceName, SyncToken, UserName)
  VALUES (1, 'BEGIN:VCALENDAR', 'calendar', 'https://dav.example.org/cal/', 'token-1', 'ada');
INSERT INTO items (ID, CategoryID, Data, ContentType, ItemState, ETag, Path, ModifiedDate, CreationDate)
  VALUES (1, 1, 'BEGIN:VEVENT', 'text/calendar', 'synced', '"abc123"', '/cal/event-1.ics',
          '2026-12-01 09:00:00', '2026-11-30 18:00:00');
