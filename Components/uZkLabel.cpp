#include "Components/uZkLabel.h"

#include "Components/uZkUxTheme.h"

TZkLabel::TZkLabel(TComponent* aOwner) : TCustomLabel(aOwner) { SetTransparent(uZkUxTheme::ThemesEnabled()); }
