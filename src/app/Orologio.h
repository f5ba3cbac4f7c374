#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Today's date and the time of day, behind a seam so that tests can fix them.
class IOrologio
{
public:
    virtual ~IOrologio() = default;
    virtual QDate oggi() const = 0;
    // The date of oggi() at the time of day; a clock that fixes the time too
    // gives its own.
    virtual QDateTime adesso() const { return QDateTime(oggi(), QTime::currentTime()); }
    int annoCorrente() const { return oggi().year(); }
};

class OrologioSistema : public IOrologio
{
public:
    QDate oggi() const override { return QDate::currentDate(); }
    QDateTime adesso() const override { return QDateTime::currentDateTime(); }
};
