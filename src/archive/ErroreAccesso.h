#pragma once

#include <stdexcept>

// Any failure to open, create, position, read, write or close an archive file.
// The window that started the action catches it and shows its fixed message.
class ErroreAccesso : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
