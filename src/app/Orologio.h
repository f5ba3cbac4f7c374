#pragma once

#include <QDate>

// Today's date, behind a seam so that tests can fix it.
class IOrologio
{
public:
    virtual ~IOrologio() = default;
    virtual QDate oggi() const = 0;
    int annoCorrente() const { return oggi().year(); }
};

class OrologioSistema : public IOrologio
{
public:
    QDate oggi() const override { return QDate::currentDate(); }
};
