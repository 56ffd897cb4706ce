#include "core/nav/naverror.h"

NavError::NavError(Kind kind, const QString &detail, long httpStatus, const QString &errorCode,
                   const QString &serviceMessage)
    : std::runtime_error((kNavQueryFailed + QLatin1Char('\n') + detail).toStdString()),
      m_kind(kind), m_detail(detail), m_httpStatus(httpStatus), m_errorCode(errorCode),
      m_serviceMessage(serviceMessage)
{
}

QString NavError::text() const
{
    return m_detail.isEmpty() ? kNavQueryFailed : kNavQueryFailed + QLatin1Char('\n') + m_detail;
}
