#pragma once
// A picture of a shown form's client area as a PNG file: what a person sees, drawn by Qt (the
// offscreen platform draws it too). Raises EInvalidOperation for a form that is not shown in
// a Qt window, and Exception when the file cannot be written. Includes no Qt header.
#include "platform/vcl/Form.h"

#include <string>

void SaveFormScreenshot(const TCustomForm& form, const std::string& fileName);
