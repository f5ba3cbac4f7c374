/*
 * Checks a candidate file name in one pass, rejecting it at the first forbidden character.
 */
#include "app/NomiFile.h"

bool NomeFileAmmesso(QStringView nome)
{
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        return false;
    for (QChar c : nome) {
        // Code points 0 to 31 and 127 are control characters, so a tab or a newline fails here.
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}
