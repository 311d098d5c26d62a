#include "Components/uZkLabel.h"

#include "Components/uZkUxTheme.h"

TZkLabel::TZkLabel(TComponent* AOwner) : TCustomLabel(AOwner) { SetTransparent(uZkUxTheme::ThemesEnabled()); }
