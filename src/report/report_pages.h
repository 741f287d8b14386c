#pragma once

#include "report.h"

#include <functional>
#include <string>
#include <string_view>

// The page conventions every page of the report shares: the page counter, sizes and origins, and the
// footers with the page label, the product line and the print date.

namespace zob {

enum class Footer { Landscape, Portrait, A3 };

// Counts the page, appends it in the named size with the origin at the top-left corner and sets the
// text pages' black base text, left-aligned.
void start_text_page(Report& r, std::string_view sizeName);

// The three footer texts at the positions of the page kind.
void draw_footer(Report& r, Footer kind);

// The texts of the footer: the page label, the product line and the print date.
std::string page_label(const Report& r);
std::string product_line(const Report& r);
std::string print_date_line(const Report& r);

// Runs a step whose errors the report ignores: the page goes on with what was drawn.
void ignoring_errors(const std::function<void()>& step);

} // namespace zob
