// File names between the editor's code page 437 and the host's UTF-8. In
// the editor's form a character the code page has is its byte; any other
// byte of a host name (a character the code page lacks, a name that is no
// UTF-8), and the characters the editor's form gives a meaning of its own
// ("|", "\"), is written "|" and two lower-case hexadecimal digits, so that
// every host name has an editor form and comes back from it exactly.
#pragma once

#include <cstddef>

constexpr char NAME_ESCAPE = '|';

// Appends the host spelling of an editor name component (in, length) at
// out + *used; literal A-Z are folded to lower case when fold is set (the
// letters of an escape never are). False when it does not fit in size.
bool editor_component_to_host(const char* in, size_t length, bool fold, char* out, size_t size,
                              size_t* used);

// Appends the editor form of a host name component. A-Z are folded when
// case is HOST_CASE_FOLD, kept when HOST_CASE_KEEP (a name still to be
// resolved), escaped when HOST_CASE_ESCAPE (another entry of the directory
// has the folded spelling). False when it does not fit in size.
enum HostCase { HOST_CASE_FOLD, HOST_CASE_KEEP, HOST_CASE_ESCAPE };
bool host_component_to_editor(const char* in, size_t length, HostCase letters, char* out,
                              size_t size, size_t* used);

// A name as the host's command line gives it (UTF-8, "/" or "\" between
// components, relative or not) in the editor's form, its letters' case
// kept for the editor to resolve; false when it does not fit.
bool host_argument_to_editor(const char* argument, char* out, size_t size);
