#pragma once

#include <QStringView>

// True when nome can stand as one file name inside a folder of the program on
// every system: not empty, not "." or "..", no control character and none of
// \ / : * ? " < > |. A name that fails could leave its folder or cannot exist.
bool NomeFileAmmesso(QStringView nome);
