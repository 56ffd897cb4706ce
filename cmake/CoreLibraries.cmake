# Subsystem 1 (core/) as libraries by what they depend on, lowest first.
# A library may include the folders of its own and of the libraries below it
# that it names; nothing below the UI sees Qt Widgets, nothing below the
# data layer sees the SQL driver's client library.

# Text, files, paths, processes, settings files, and the files of a report
# run that the report printer and the main window both read: Qt Core only.
wz_library(core_base
  DIRS core/text core/platform core/settings core/reportfiles
  PUBLIC_LIBS Qt6::Core pugixml::pugixml)

# The SQL layer over the MariaDB client library, with what works on its
# datasets alone: voucher numbering, CSV export and import.
wz_library(core_sql
  DIRS core/sql core/numbering core/csv
  DEPS core_base
  PRIVATE_LIBS PkgConfig::MARIADB)

# Forms, message windows, plain controls and progress displays.
wz_library(core_ui
  DIRS core/forms core/controls core/progress
  DEPS core_base
  PUBLIC_LIBS Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

# The data module (the session) and the controls and browsers bound to
# datasets.
wz_library(core_data
  DIRS core/db core/dbcontrols core/browser
  DEPS core_ui core_sql
  PRIVATE_LIBS Qt6::Network OpenSSL::Crypto)

# The report writer: report data files and the start of the report printer.
wz_library(core_report
  DIRS core/report
  DEPS core_data)

# The online-invoice service's client.
wz_library(core_nav
  DIRS core/nav
  DEPS core_sql
  PUBLIC_LIBS pugixml::pugixml
  PRIVATE_LIBS Qt6::Network PkgConfig::CURL OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB)

# The report printer's group e-mail, answered by its mail helper program:
# partners' codes and addresses from the company database, letters over
# SMTP, the password kept protected.
wz_library(core_mail
  DIRS core/mail
  DEPS core_nav)

# Spreadsheets read in the helper program wzxlsread: the .xls library is
# called only there; the programs take the frames it writes.
wz_library(core_xls
  DIRS core/xls
  DEPS core_base
  PRIVATE_LIBS PkgConfig::FREEXL)

# Workbooks written as .xlsx files: the report printer's export, the
# customer firm's exports and option program B's query export.
wz_library(core_workbook
  DIRS core/workbook
  DEPS core_base
  PRIVATE_LIBS PkgConfig::XLSXWRITER PkgConfig::LIBZIP)

# Voucher attachments: their store, lists and forms.
wz_library(core_attachments
  DIRS core/attachments
  DEPS core_report core_data)

# The whole of core, for the subsystems above it.
add_library(core INTERFACE)
target_link_libraries(core INTERFACE core_base core_sql core_ui core_data core_report core_nav
                      core_mail core_xls core_workbook core_attachments)
