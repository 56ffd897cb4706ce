#pragma once
// Small types shared by the connection, the driver and the datasets.

#include <QtGlobal>

// What a result column becomes in a dataset (the driver's type map decides).
enum class TFieldType {
    String,   // CHAR, VARCHAR, ENUM, SET: text of the column's width
    Integer,  // TINYINT .. BIGINT, MEDIUMINT: 32-bit integer
    Float,    // DECIMAL, FLOAT, DOUBLE: double
    Date,     // DATE
    DateTime, // DATETIME, TIMESTAMP
    Time,     // TIME
};

// State of a dataset; the numbers are the ones entry forms compare with.
enum class TDataSetState { Inactive = 0, Browse = 1, Edit = 2, Insert = 3 };

// One column value as the server sent it (text form, UTF-8); data is null for
// SQL NULL. Points into a stored result or a record copy; valid until the
// cursor moves.
struct SqlCell {
    const char *data = nullptr;
    qsizetype size = 0;
    bool IsNull() const { return data == nullptr; }
};
