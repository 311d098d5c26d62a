#pragma once
// The registry's database file edited directly, past the registry functions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

// Runs aSql on the database file directly, as a user with the sqlite3 shell would.
inline void EditDatabase(const std::string& aPath, const char* aSql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(aPath.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, aSql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}
