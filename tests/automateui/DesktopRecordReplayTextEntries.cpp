// The gallery's text entries for the record-and-replay test, in a unit of
// their own: their file's private helpers share names with another
// section's.
#include "../../examples/gallery/TextEntrySection.cpp"
