#include "Foundation/uDvCommon.h"

void DestroyListWithObjects(std::unique_ptr<TList> aList) {
  const int count = aList->Count();
  for (int i = 0; i < count; ++i) delete static_cast<TObject*>(aList->Items(i));
}

bool WideCharInSet(WCHAR aChar, TSysCharSet aSet) {
  return aChar <= 255 && (aSet[aChar / 8] >> (aChar % 8) & 1) != 0;
}
