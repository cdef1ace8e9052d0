#include "platform/vcl/Accelerator.h"

std::string WithoutAccelerator(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&&" stands for one ampersand; "&O" for an underlined O
        plain += caption[i];
    }
    return plain;
}
