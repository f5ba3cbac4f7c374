#pragma once

#include <stdexcept>

// Any failure to open, create, position, read, write or close an archive file.
// The window that started the action catches it and shows its fixed message;
// a file system that keeps no locks has a message of its own, since the user
// must change where the folder is kept, not retry.
class ErroreAccesso : public std::runtime_error
{
public:
    enum class Motivo { Accesso, BloccoNonSupportato };

    explicit ErroreAccesso(const std::string &dettaglio, Motivo motivo = Motivo::Accesso)
        : std::runtime_error(dettaglio), m_motivo(motivo)
    {}
    Motivo motivo() const { return m_motivo; }

private:
    Motivo m_motivo;
};
