#pragma once

// The About box's links and notice, the same in every language. Whoever ships
// the program puts their own values here.
namespace AboutSettings {

// The maker's web site: scheme and host, no trailing slash.
inline constexpr char16_t WebSiteAddress[] = u"https://tumbledrake.example.org";
inline constexpr char16_t EmailAddress[] = u"tumbledrake@example.org";
inline constexpr char16_t AuthorName[] = u"The Tumbledrake authors";
// Rights holder and span of years.
inline constexpr char16_t NoticeLine[] = u"© 2013-2025 The Tumbledrake authors";

} // namespace AboutSettings
