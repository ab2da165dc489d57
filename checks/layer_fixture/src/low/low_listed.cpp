// A lower file whose use of the upper kind is listed: not reported.
int CountHigh(const Engine& e) { return e.count("HighO"); }
