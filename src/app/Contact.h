#pragma once

#include <QString>

// The maker's contact addresses, shown on the info screen and used for its two links.
namespace contact {

inline QString email() { return QStringLiteral("info@toverlab.example"); }
// Without a closing slash: that is added when the link is opened.
inline QString website() { return QStringLiteral("https://www.toverlab.example"); }
inline QString mailSubject() { return QStringLiteral("Een bedenking, een vraagje, ... voor TOVERLAB."); }

} // namespace contact
