/// How the settings of a dialogue script are written: a flag is "1" or anything else, numbers use "." whatever the
/// machine's language, and cells are "(3, 4)" joined by ";". Readers leave the value alone when the attribute is
/// missing and throw `DataError` when it does not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace ember::script_values {

void Read(const pugi::xml_node& element, const char* attribute, bool& value);
void Read(const pugi::xml_node& element, const char* attribute, int& value);
void Read(const pugi::xml_node& element, const char* attribute, float& value);
void Read(const pugi::xml_node& element, const char* attribute, std::string& value);
void Read(const pugi::xml_node& element, const char* attribute, std::vector<Vec2i>& value);

void Write(pugi::xml_node& element, const char* attribute, bool value);
void Write(pugi::xml_node& element, const char* attribute, int value);
void Write(pugi::xml_node& element, const char* attribute, float value);
void Write(pugi::xml_node& element, const char* attribute, std::string_view value);
void Write(pugi::xml_node& element, const char* attribute, const std::vector<Vec2i>& value);

float ParseFloat(std::string_view text);
/// The shortest text that reads back as the same number.
std::string FormatFloat(float value);
std::vector<Vec2i> ParseCells(std::string_view text);
std::string FormatCells(const std::vector<Vec2i>& cells);

}  // namespace ember::script_values
