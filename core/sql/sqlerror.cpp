#include "core/sql/sqlerror.h"

EMessageError::EMessageError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}
