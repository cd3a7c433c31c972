#pragma once
class Database;

// Creates the server's tables when they are missing; existing data stays.
void CreateSchema(Database& database);
