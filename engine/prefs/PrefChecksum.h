#pragma once

struct sqlite3;

namespace engine
{

/// Adds the SQL function prefsum(key, type, value) to `db`: a 64-bit FNV-1a hash of the three, with
/// the value's storage class and its bytes (an INTEGER or REAL as its 8 bytes, TEXT as written).
/// Each row keeps prefsum of itself in its `sum` column: SQLite checks its log but not its pages,
/// and a changed byte in a page would otherwise read as another value with no message.
/// Returns the SQLite result code.
int AddChecksumFunction(sqlite3* db);

} // namespace engine
