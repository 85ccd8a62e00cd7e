// The cause of a failed file operation in Russian, for the sentences the
// program shows. The system's own texts are English unless a Russian locale
// is installed, which a desktop need not have.
#pragma once

#include <string>

namespace zoreslov {

// A short lower-case phrase for an errno value: "на диске нет места".
std::string SystemErrorText(int error);

}  // namespace zoreslov
