#pragma once
// The operators of a company (table DOLGOZO of the company database) as the
// login and the operators form use them, without any window.
//
//     PrepareOperatorsForLogin(db);                  // once, before the first login
//     if (auto login = CheckOperatorLogin(db, "KISS", typed, ProgramSettings().AdminPassword))
//         ProgramSettings().UserRights = login->RightsBits();
//
// Passwords are salted hashes (operatorpassword.h). A code is compared as the
// server compares texts (without regard to letter case); typed texts reach
// SQL only escaped between quotes.

#include "core/sql/unisqldatabase.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wz {

// The built-in administrator code: all six rights whenever it logs in.
inline const QString AdministratorCode = QStringLiteral("ADMIN");

struct OperatorLogin {
    QString code;        // upper case, as typed
    QStringList rights;  // JOGOK1 .. JOGOK6, "I" or "N" each
    bool hasRow = false; // a DOLGOZO row matched (not only the configured password)

    unsigned RightsBits() const;
};

// A right value holds when its trimmed, upper-cased text is "I".
bool RightHolds(const QString &value);

// Creates DOLGOZO when it does not exist (without NAPLOJOGOK, PSW wide
// enough for a hash).
void EnsureOperatorsTable(TUniSQLDatabase &db);

// What the start-up does before it shows the login: the table made when
// missing, NAPLOJOGOK added after TARTJOGOK when missing, PSW widened to hold
// a hash, NULL texts made empty, and every stored password that is not a hash
// yet (plain, or scrambled by the older editions) replaced by its hash.
void PrepareOperatorsForLogin(TUniSQLDatabase &db);

// The operator whose code and password match, or the administrator code
// with the configured administrator password (empty: no such fallback).
std::optional<OperatorLogin> CheckOperatorLogin(TUniSQLDatabase &db, const QString &code,
                                                const QString &password,
                                                const QString &adminPassword);

// Stores the hash of a new password on the operator's row.
void SetOperatorPassword(TUniSQLDatabase &db, const QString &code, const QString &password);

// The operator's journal list (NAPLOJOGOK) with its blanks removed; nothing
// when the operator has no row or the column does not exist.
std::optional<QString> LoadJournalRights(TUniSQLDatabase &db, const QString &code);

// Copies an operator's row (code, name, contacts, password hash, rights and
// journals) into DOLGOZO of another company, made ready for the login first;
// UTMOD and MODUSR say when and by whom. False when the operator has no row
// to copy or the other company has one of that code already.
bool CopyOperator(TUniSQLDatabase &from, TUniSQLDatabase &to, const QString &code,
                  const QString &copiedBy);

int OperatorCount(TUniSQLDatabase &db);
bool OperatorExists(TUniSQLDatabase &db, const QString &code);

// The columns of DOLGOZO (upper case); empty when the table does not exist.
QStringList OperatorColumns(TUniSQLDatabase &db);

} // namespace wz
