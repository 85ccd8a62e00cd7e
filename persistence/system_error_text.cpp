/*
 * Turns an errno value into a short Russian phrase: common file errors get fixed texts, and any
 * other value falls back to the number with the system's own text in brackets.
 */
#include "persistence/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace zoreslov {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "часть пути — не папка";
    case EISDIR: return "это папка, а не файл";
    // EACCES and EPERM share one phrase, as do EMFILE and ENFILE, and EBUSY and ETXTBSY.
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "файловая система доступна только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена дисковая квота";
    case EFBIG: return "файл больше допустимого размера";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок в пути";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "не хватает памяти";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EEXIST: return "файл уже есть";
    default: break;
  }
  // Only used when no case above matched.
  char buffer[128];
  // The GNU strerror_r, which may return a static text instead of filling the buffer.
  return std::string("системная ошибка ") + std::to_string(error) + " (" + strerror_r(error, buffer, sizeof buffer) + ")";
}

}  // namespace zoreslov
