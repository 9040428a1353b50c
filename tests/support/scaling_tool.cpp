// The program's own scaling maths for the Python tests and the benchmarks, so that they
// predict positions with it instead of restating it. One query a line on standard input,
// one answer a line on standard output:
//   scale WIDTH HEIGHT TEXT_HEIGHT   the capped wide-screen percentage (100: not enlarged)
//   box X Y W H M D                  the box scaled by M/D through its edges
#include "core/math/Scaling.h"

#include <iostream>
#include <sstream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "scale") {
            int width = 0, height = 0, text = 0;
            in >> width >> height >> text;
            std::cout << presentation::CappedWideScreenScale(width, height, text).value_or(100)
                      << '\n';
        } else if (what == "box") {
            presentation::Bounds b;
            int m = 0, d = 0;
            in >> b.left >> b.top >> b.width >> b.height >> m >> d;
            const presentation::Bounds s = presentation::scaleBox(b, m, d);
            std::cout << s.left << ' ' << s.top << ' ' << s.width << ' ' << s.height << '\n';
        } else {
            std::cout << "?\n";
        }
        std::cout.flush();
    }
    return 0;
}
