#pragma once
#include <string>
#include <string_view>

namespace tovex {

// Pinyin of a person's name that reads its surname as a surname: 曾 is zeng
// at the head of a name (曾国藩) though ceng elsewhere, 单 shan, 尉迟 yuchi.
// The surname readings come from a generated table (SurnameTable.cpp).

// The syllables of the longest surname of the table that the name starts
// with ("曾国藩" -> "zeng"; "尉迟恭" -> "yu chi"), and in surnameBytes the
// length of that surname in bytes; empty text and 0 when the name starts
// with no listed surname.
std::string_view SurnameSyllables(std::string_view name, std::size_t& surnameBytes);

// The lower-case pinyin initials of a name, its surname read as a surname
// and every other character as ImCode reads it ("曾国藩" -> "zgf",
// "长孙无忌" -> "zswj"); characters without an initial are left out.
std::string NameInitials(std::string_view name);

// The lower-case pinyin initials of a name, every character read as ImCode
// reads it ("曾国藩" -> "cgf").
std::string CommonInitials(std::string_view name);

} // namespace tovex
