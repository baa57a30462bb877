/*
 * Gives a fixed table of CNPJ texts, each with the verdict expected from a check and the reason
 * for it, so that separate implementations can be looped over the same rows.
 */
#pragma once
// Numbers checked by both the C++ and the database's check of the CNPJ.

struct CasoCnpj {
    // UTF-8 text: one row holds an accented letter, so decode it as UTF-8, not Latin-1.
    const char *numero;
    bool valido;
    // Printed beside the number when an expectation fails, to tell which rule the row stands for.
    const char *porque;
};

// Being inline, the table can be included by several sources without duplicate definitions.
inline constexpr CasoCnpj CasosCnpj[] = {
    {"11222333000181", true, "numeric"},
    {"11.222.333/0001-81", true, "numeric, punctuated"},
    {"12345678000195", true, "numeric, the demo company"},
    {"12ABC34501DE35", true, "alphanumeric"},
    {"12.ABC.345/01DE-35", true, "alphanumeric, punctuated"},
    {"12ABC345000188", true, "alphanumeric root, numeric order"},
    {"AB1CD2EF000170", true, "letters from the first place"},
    {"0000000000A041", true, "one letter among zeros"},
    {"11222333000182", false, "numeric, wrong second check digit"},
    {"11222333000191", false, "numeric, wrong first check digit"},
    {"12ABC34501DE36", false, "alphanumeric, wrong check digit"},
    {"12ABC34501DE53", false, "alphanumeric, check digits swapped"},
    {"12abc34501de35", false, "lower-case letters"},
    {"12.abc.345/01DE-35", false, "lower-case letters, punctuated"},
    {"12ABC34501DEA5", false, "a letter in a check digit"},
    {"12ABC34501D35", false, "13 characters"},
    {"12ABC34501DE355", false, "15 characters"},
    {"00000000000000", false, "all zeros"},
    {"11111111111111", false, "one repeated digit"},
    {"12ABC-34501DE#35", false, "a character that is no punctuation of a CNPJ"},
    {"12ÁBC34501DE35", false, "an accented letter"},
    {"", false, "empty"},
};
