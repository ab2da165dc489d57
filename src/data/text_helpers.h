#pragma once
// Short forms of large numbers for fixed-width boards, the ruler's title line
// and the expansion of numbered placeholders in data-file texts.
#include <string>
#include <string_view>

struct Global;
namespace eng {
class Draw;
}

// A number as the boards show it: the short form (mantissa, "E", exponent)
// from its switching point on, else the number itself in its text form.
std::string NumberChangeSc(double n);    // from 1000000
std::string NumberChangeSc4(double n);   // from 10000
std::string NumberChangeSc7(double n);   // from 10000000
// A count as a fixed cell of width WIDTH shows it in the font D draws with:
// whole (a count shows no fraction), in the board's short form from a
// million on, and in the short form with as many mantissa digits as fit
// (cut, never rounded up) when the plain number would not fit.
std::string FitCount(const eng::Draw& d, double n, double width);
// The shop's form: "E+" from an exponent of 7 on. Zero and negative numbers
// are shown as they are.
std::string NumberSc1(double n);

// "People call you,\n" + ruler's name + " " + title text, then " " + the
// player's country when the title is record 0.
std::string TextScreenSc(const Global& g, std::string_view titleText, int titleId);

// Expands "{0}" line break, "{1}" ruler's name, "{2}" player's country,
// "{3}" A and "{4}" B; any other token stands for itself; an unclosed "{"
// drops the rest of the text.
std::string TextExchangeSc(const Global& g, std::string_view text, std::string_view a,
                           std::string_view b);
