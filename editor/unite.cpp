/* Placeholder until this module is built; replaced whole by its implementation. */
#include "editor/unite.h"

UniteList uniteList;
char packDialogPath[kPathBufferSize];
char packDialogFolder[kPathBufferSize];
void ClearUniteList() {}
void RunUniteSelect() {}
void WritePack() {}
int AskPackSavePath(void*, char*) { return 1; }
