#pragma once
// What the host may show of a value that a module keeps as written. Modules hold passwords in
// many shapes, and the host models the connections of only a few libraries; a password must not
// reach a terminal, a log or a window through any of them:
//   Password = 'pw'                                   a property of any class (LoginPassword too)
//   Params.Strings = ('User_Name=ann' 'Password=pw')  a line of a parameter list
//   ConnectionString = 'Provider=SQLOLEDB.1;Password=pw;User ID=sa'   an ADO-style string
// The value is replaced by ***; the rest of the text stays as written. The saved file is never
// touched: only what is shown is masked.
#include <string>
#include <string_view>

// property is the kept value's name (dotted: Params.Strings), text its value as written.
std::string ShownKeptValue(std::string_view property, std::string_view text);
// The same without a copy where nothing is masked (most values: events, numbers, plain
// strings): the text itself, else "***" or the masked text, held in storage.
std::string_view ShownKeptValue(std::string_view property, std::string_view text, std::string& storage);

// A setting or property named so holds a secret: the name, without case, ends with
// "password", "passwd" or "pwd" ("Password", "LoginPassword", "Jet OLEDB:Database Password").
bool IsSecretName(std::string_view name);
