#pragma once
// The login of the bonus-contract form when nobody is logged in (its
// stand-alone run): the operators of the company database, and only an
// operator holding right 1, 2 or 4 may go on ("Ön nem használhatja ezt a
// programot."; the program ends otherwise, and also when the login is left).

class QWidget;
class TUniSQLDatabase;

namespace wz {

void RunSupplementLogin(TUniSQLDatabase &company, QWidget *owner);

} // namespace wz
