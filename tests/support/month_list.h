// A person's word list for the tests (UTF-8): the twelve months, a comment, a
// line that is refused (line 3: a blank in the word), the three separators,
// a word in small letters, and ЭХ, which shares no letter with any month and
// so is always left out of a themed crossword.
#pragma once

namespace zoreslov::testing {

inline constexpr char kMonthList[] =
    "# Месяцы\n"
    "ЯНВАРЬ - Первый месяц года\n"
    "НОВЫЙ ГОД - Праздник\n"
    "февраль - Второй месяц года\n"
    "МАРТ - Третий месяц года\n"
    "АПРЕЛЬ\tЧетвёртый месяц года\n"
    "МАЙ;Пятый месяц года\n"
    "ИЮНЬ - Шестой месяц года\n"
    "ИЮЛЬ - Седьмой месяц года\n"
    "АВГУСТ - Восьмой месяц года\n"
    "СЕНТЯБРЬ - Девятый месяц года\n"
    "ОКТЯБРЬ - Десятый месяц года\n"
    "НОЯБРЬ - Одиннадцатый месяц года\n"
    "ДЕКАБРЬ - Двенадцатый месяц года\n"
    "ЭХ - Возглас\n";

}  // namespace zoreslov::testing
