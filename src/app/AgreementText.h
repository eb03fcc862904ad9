#pragma once

#include <QString>

// The usage agreement shown on the info screen: fifty lines, paragraphs between empty lines.
QString agreementText();
