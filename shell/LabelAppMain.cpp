// The program's entry point; kept out of the shell library so tests can
// start their own application object.
#include "shell/LabelApp.h"

wxIMPLEMENT_APP(LabelApp);
