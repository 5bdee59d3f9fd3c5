// What a window shows, as lines of text a test can compare: every widget with its place, state,
// font and content, in stacking order under its parent, then the widgets Tab visits, in order.
#pragma once

#include <string>
#include <vector>

class QWidget;

std::vector<std::string> WidgetLayout(QWidget* window);
// One widget's own line (without its path).
std::string WidgetLine(QWidget* widget);
