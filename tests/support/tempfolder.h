#pragma once
// A scratch folder for file tests, removed with its contents at the end.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace wztest {

class TempFolder {
public:
    TempFolder() { m_dir.setAutoRemove(true); }
    bool isValid() const { return m_dir.isValid(); }
    // The folder, with a trailing "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString &name) const { return path() + name; }

    // Writes raw bytes, making the folders on the way.
    void put(const QString &name, const QByteArray &bytes) const
    {
        const QString full = file(name);
        QDir().mkpath(full.section(QLatin1Char('/'), 0, -2));
        QFile f(full);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    QByteArray get(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString &name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir m_dir;
};

} // namespace wztest
