#include "core/nav/navtechnicaluser.h"

#include "core/nav/navclient.h"
#include "core/nav/navsecret.h"
#include "core/sql/unisqlquery.h"

void LoadNavTechnicalUser(NavCommunicationType &client, TUniSQLDatabase &company,
                          const QString &keyFile)
{
    client.technicalUser = NavTechnicalUser();
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT * FROM CEG ORDER BY EV DESC"));
    q.Open();
    if (q.IsEmpty())
        return;
    auto text = [&](const char *column) {
        TSqlField *f = q.FindField(QString::fromLatin1(column));
        return f ? f->AsString().trimmed() : QString();
    };
    NavTechnicalUser u;
    u.login = text("TECUSR");
    u.taxNumber = text("TECVAT");
    QByteArray key; // read only when a value is protected
    auto secret = [&](const char *column) {
        const QString stored = text(column);
        if (!IsProtectedNavSecret(stored))
            return stored;
        if (key.isEmpty())
            key = LoadOrCreateNavSecretKey(keyFile);
        return RevealNavSecret(stored, key);
    };
    u.password = secret("TECPSW");
    u.signingKey = secret("TECSNK");
    u.exchangeKey = secret("TECREK");
    SetNavTechnicalUser(client, u);
}

void LoadNavTechnicalUser(TUniSQLDatabase &company)
{
    if (NavCommunicationType *client = NavClient())
        LoadNavTechnicalUser(*client, company, NavSecretKeyPath());
}
