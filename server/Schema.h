#pragma once
#include <span>

// One numbered change to the server's tables, written for each back end. Steps are only ever added:
// a database records the steps it has taken and takes each once (see Migrations.h).
struct SchemaStep {
    int version;
    const char* purpose;
    std::span<const char* const> sqlite;
    std::span<const char* const> postgresql;
};

// Every step, by version.
std::span<const SchemaStep> SchemaSteps();
