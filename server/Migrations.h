#pragma once
#include <vector>

class Database;

// Brings the database's tables up to date at start. The steps a database has taken are rows of
// schema_migrations; each missing step runs once, in a transaction of its own, and is recorded there.
// Servers starting at once on one database take the steps in turn: SQLite's write lock serialises
// them, on PostgreSQL an advisory lock does, and whoever comes second finds the step already taken.
// Gives the versions this call applied.
std::vector<int> ApplyMigrations(Database& database);

// The versions recorded in the database, in order.
std::vector<int> AppliedMigrations(Database& database);
