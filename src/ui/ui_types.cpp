/*
 * Fills one type registry with the types of the user interface. Three folder functions add their
 * own types first, and the Add calls after them list the others directly. The same registry
 * reference goes through every call, and nothing is returned or kept here. The types are template
 * arguments, so each class has to be declared by one of the includes above.
 */
#include "ui/ui_types.h"

#include "ui/building_choice/building_choice_types.h"
#include "ui/buttons/close_popup_button.h"
#include "ui/buttons/common_popup_button.h"
#include "ui/hud/hud_buttons.h"
#include "ui/hud/play_match3_button.h"
#include "ui/hud/premium_object.h"
#include "ui/hud/star_screens.h"
#include "ui/hud/top_panel.h"
#include "ui/layout/canvas_helpers.h"
#include "ui/layout/curved_text_label.h"
#include "ui/layout/flow_layout_group.h"
#include "ui/layout/shadow_component.h"
#include "ui/popups/auto_loading_popup_images.h"
#include "ui/popups/letter_migration_popup.h"
#include "ui/popups/message_box_popup.h"
#include "ui/popups/small_popups.h"
#include "ui/popups/standard_popup.h"
#include "ui/popups/sync_data_popup.h"
#include "ui/prelevel/prelevel_types.h"
#include "ui/root/game_ui_view.h"
#include "ui/root/popup_factory.h"
#include "ui/root/popup_shadow.h"
#include "ui/root/ui_canvas.h"
#include "ui/settings/input_name_popup.h"
#include "ui/settings/language_swich_popup.h"
#include "ui/settings/problems_popup.h"
#include "ui/settings/profanity_filter.h"
#include "ui/settings/setting_window.h"
#include "ui/sound/music_player.h"
#include "ui/start/menu_buttons_controller.h"
#include "ui/tutorial/tutorial_types.h"

namespace ember {

void RegisterUiTypes(TypeRegistry& types) {
  // These three folders keep their own lists, so a type that belongs to one of them is added in
  // that folder's function and not below.
  RegisterPrelevelTypes(types);
  RegisterBuildingChoiceTypes(types);
  RegisterTutorialTypes(types);
  // Add takes type lists of different lengths, from two to six in these calls, so a new type can
  // join the line of its kind without a call of its own.
  types.Add<MenuButtonsController, TermsPopup>();
  types.Add<GameUIView, InjectableCollection, PopupFactory, PopupShadow, UICanvas>();
  types.Add<BaseButton, ClosePopupButton, CommonPopupButton>();
  types.Add<AutoLoadingPopupImages, BasePlayable, MessageBoxPopup, StandardPopup>();
  types.Add<CongratulationsWindow, MessagePopup, TipPopup, WaitPopup, WarningPopup>();
  types.Add<LetterMigrationPopup, LetterRewardItem, SyncDataPopup>();
  types.Add<InputNamePopup, LanguageSwichPopup, ProblemsPopup, ProfanityFilter, SettingWindow>();
  types.Add<CanvasSetLayer, SetCanvasBounds, SortingLayoutComponent, SortingLayoutController>();
  types.Add<CurvedTextLabel, FlowLayoutGroup, RectSizeLimiter, ShadowComponent>();
  types.Add<EarnStarsScreenUI, PremiumObject, StarInfoPopup, TopPanel>();
  types.Add<CoinsButton, CoinsButtonMatch3, ContinueButton, LiveButton, NewspaperButton, PlayMatch3Button>();
  types.Add<SettingsButton, StarsButton, TabButton, TabDescription>();
  types.Add<MusicPlayer, SoundTable>();
}

}  // namespace ember
