// Zones: reading a "rect_zone" or "object_zone" element, the per-update label, highlight
// and sound timers, and drawing.
#include "game/scene/objects/CTransfertZone.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/Transform.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameStrips.h"
#include "game/shell/GameTexts.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Key 0 is the bare "use_sound" attribute, so up to six use-sound attributes, "use_sound" and
// "use_sound_1" to "use_sound_5", are read.
constexpr int kUseSoundKeys = 5;
// The blink and hover steps are alpha units per update on the 0 to 255 scale that Update clamps
// hiliteAlpha to. For example, a blink rising from 0 by 10 per update reaches 255 after 26
// updates.
constexpr float kHiliteBlinkStep = 10;
constexpr float kHiliteHoverStep = 15;
// Seconds the highlight object stays at full alpha before a blink starts falling. The hold only
// counts while hiliteAlpha is at or above 255.
constexpr float kHiliteBlinkHold = 0.7f;
// Hovering lights the highlight object only once the zone has been enabled for longer than this
// many seconds.
constexpr float kHiliteHoverDelay = 0.75f;
// The label is always drawn at this layer. It is also the default render queue for particles when
// "render_queue" is absent.
constexpr int kLabelLayer = 254;

// The numbers of a zone element.
constexpr Voro::FloatField kScalePoint{"transfert_anim_scale_point", -kCoordinateLimit, kCoordinateLimit, 0};
// Read through ReadCornerRect in ReadRect, and each corner number is bounded by the coordinate
// limits.
constexpr Voro::IntField kRect{"rect", int(-kCoordinateLimit), int(kCoordinateLimit), 0};
constexpr Voro::FloatField kHelpPos{"help_pos", -kCoordinateLimit, kCoordinateLimit, 0};
constexpr Voro::FloatField kParticlePos{"particle_system_pos", -kCoordinateLimit, kCoordinateLimit, 0};
// Without the attribute, particles share the label's layer.
constexpr Voro::IntField kParticleLayer{"render_queue", kLayerLow, kLayerHigh, kLabelLayer};
// A delay of 0 or less means at once.
constexpr Voro::FloatField kUseSoundDelay{"use_sound", -kSecondsLimit, kSecondsLimit, 0};
// The optional second word of a help text value; a missing word gives a delay of 0.
constexpr Voro::FloatField kHelpTextDelay{"help_text", -kSecondsLimit, kSecondsLimit, 0};

// Names are matched after lowering, so "Hand" and "hand" give cursor 9. An unknown name leaves
// cursorType at its default of 0, and values 1 and 2 have no name here.
const std::map<std::string, int> kCursorTypes = {
    {"pointer", 0},    {"move_up", 3},  {"move_down", 4}, {"move_left", 5},
    {"move_left_down", 6}, {"move_right", 7}, {"move_right_down", 8}, {"hand", 9},
    {"use", 10},       {"magnifier", 11}, {"eye", 12},    {"query", 13},
};
// The "query" cursor, which ReadCursorType also uses to set skipFromHelpBlink.
constexpr int kCursorQuery = 13;

// Breaks attribute values such as "key door.wav 0.5" into words through SplitBySpaces.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  SplitBySpaces(text, words);
  return words;
}

// Whether the level file's root names that level type; a file that does not load is
// none.
bool LevelTypeIs(const std::string& path, const char* type) {
  // The file is loaded on every call, so ReadTarget loads the same target file three times.
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return false;
  const XmlAttribute* found = root->FindAttribute("level_type");
  return found && found->value == type;
}

void PlaySound(const std::string& path) {
  // Does nothing when no app instance exists; the sound is played at volume 100 and not looped.
  if (GameAppInstance) GameAppInstance->PlayGameSound(path, false, 100, false);
}

// Each argument is lowered by the step while the previous one is spent: the label shrinks
// text first, then width, then strip.
void Shrink(float& first, float firstStep, float& second, float secondStep, float& third, float thirdStep) {
  first -= firstStep;
  // A value at or below 0 counts as spent and passes the step on. For example, text alpha 0.1
  // lowered by 0.15 becomes -0.05, so the width also shrinks in the same call; Update clamps the
  // negative values back to 0 afterwards.
  if (first > 0) return;
  second -= secondStep;
  if (second > 0) return;
  third -= thirdStep;
}

}  // namespace

// --- Reading -------------------------------------------------------------------------------

CTransfertZone::CTransfertZone(XmlNode* element, CBaseBoard* owner) : board(owner) {
  // Returns a pointer to the attribute's value so that an absent key can be told apart from an
  // empty value.
  auto value = [element](const char* key) -> const std::string* {
    const XmlAttribute* found = element->FindAttribute(key);
    return found ? &found->value : nullptr;
  };
  // Each child names a level file and a zone. A missing attribute becomes an empty string rather
  // than skipping the child.
  if (XmlNode* links = element->FindChild("zones_to_enable")) {
    for (const auto& child : links->children) {
      const XmlAttribute* level = child->FindAttribute("level_xml");
      const XmlAttribute* zone = child->FindAttribute("name");
      zonesToEnable.push_back({level ? level->value : "", zone ? zone->value : ""});
    }
  }
  if (const std::string* v = value("on_mouse_text")) hoverText = GameAppInstance->GetText(TextIdOf(*v));
  if (const std::string* v = value("transfert_anim")) transferAnimation = *v;
  // Keeps the default point of 512, 384 when the attribute is absent or does not read.
  transferAnimScalePoint = ReadPoint(*element, kScalePoint).value_or(transferAnimScalePoint);
  ReadUseSounds(element);
  if (const std::string* v = value("on_mouse_text_dir")) hoverTextDir = *v;
  // ReadRect sets particlePos and helpPos to the rectangle's centre, so it must run before
  // "help_pos" and ReadParticles. Otherwise the given positions would be replaced by the centre.
  ReadRect(*element);
  if (const std::string* v = value("mark_object_as_over")) markObjectNames = Words(*v);
  // helpPosGiven records that the attribute is present even if its point fails to read.
  // CObjectZone then keeps helpPos instead of centring it on its object.
  if (value("help_pos")) {
    helpPosGiven = true;
    helpPos = ReadPoint(*element, kHelpPos).value_or(helpPos);
  }
  ReadParticles(element);
  if (const std::string* v = value("hilite_name")) {
    hiliteName = *v;
    // On a board the highlight object is found now. Without a board, hiliteName stays set so that
    // ResolveObjectNames can find the object later.
    SetHiliteObject(board ? board->FindObject(*v) : nullptr);
  }
  if (const std::string* v = value("name")) name = *v;
  // Item names are lowered and kept in a set, so duplicates collapse and AcceptsItem only matches
  // lowered names.
  if (const std::string* v = value("item_name_to_use")) SplitBySpacesToSet(Voro::LowerCase(*v), acceptedItems);
  ReadHelpTexts(element);
  if (const std::string* v = value("transfert_to")) ReadTarget(*v);
  // The cursor is read before "skip_from_help_blink", so an explicit value there overrides the
  // true that a query cursor sets.
  if (const std::string* v = value("cursor_type")) ReadCursorType(*v);
  if (const std::string* v = value("enabled")) enabled = IsOn(*v);
  if (const std::string* v = value("skip_from_help_blink")) skipFromHelpBlink = IsOn(*v);
  // The picture for the final cursor type, which DrawHighlight pulses.
  cursorImage = GameAppInstance->GetCursorImage(cursorType);
}

// The emitter is handed back together with the generation recorded when it was acquired.
CTransfertZone::~CTransfertZone() { StopLentEmitter(emitter, emitterGeneration); }

// "use_sound", then "use_sound_1" to "use_sound_5", up to the first key that is missing.
void CTransfertZone::ReadUseSounds(XmlNode* element) {
  // Reading stops at the first missing key, so "use_sound_2" is ignored when "use_sound_1" is
  // absent.
  for (int key = 0; key <= kUseSoundKeys; ++key) {
    const std::string attribute = key == 0 ? "use_sound" : "use_sound_" + std::to_string(key);
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (!found) return;
    ReadUseSound(*element, found->value);
  }
}

// A sound alone, a sound and its delay (for any item), or an item, its sound and delay.
void CTransfertZone::ReadUseSound(const XmlNode& element, const std::string& value) {
  // Values of any other word count are ignored, and a later key for the same item replaces the
  // earlier entry. For example, "key door.wav 0.5" stores "door.wav" with a delay of 0.5 under
  // "key".
  const std::vector<std::string> words = Words(value);
  if (words.size() == 1) useSounds["any"] = {words[0], 0.0f};
  if (words.size() == 2) useSounds["any"] = {words[0], CheckedNumber(element, words[1], kUseSoundDelay)};
  if (words.size() == 3) useSounds[words[0]] = {words[1], CheckedNumber(element, words[2], kUseSoundDelay)};
}

void CTransfertZone::ReadRect(const XmlNode& element) {
  // When the attribute is absent or fails, rect and both positions keep their previous values.
  const std::optional<Voro::Rect> given = ReadCornerRect(element, kRect);
  if (!given) return;
  rect = *given;
  // Integer halves: a rectangle at x 10 with width 101 gives a centre x of 60.
  const Voro::Vector2 centre(float(rect.x + rect.width / 2), float(rect.y + rect.height / 2));
  particlePos = centre;
  helpPos = centre;
}

void CTransfertZone::ReadParticles(XmlNode* element) {
  const XmlAttribute* system = element->FindAttribute("particle_system");
  if (!system) return;
  // The name is lowered before lookup. The emitter may be null, in which case Move, Update and
  // Draw all skip it.
  emitter = GameAppInstance->AcquireEmitter(Voro::LowerCase(system->value));
  emitterGeneration = GameAppInstance->GetEmitterGeneration();
  // Without "particle_system_pos", the particles sit at the rectangle centre that ReadRect set.
  particlePos = ReadPoint(*element, kParticlePos).value_or(particlePos);
  if (emitter) emitter->Move(MP_Position{particlePos.x, particlePos.y, 0}, false);
  ReadNumber(*element, kParticleLayer, particleRenderQueue);
}

// A text id and an optional delay, for one item or (without an item) for any.
void CTransfertZone::ReadHelpTexts(XmlNode* element) {
  // The first word is the text id and the optional second word is the delay; an empty value adds
  // nothing. The key "" holds the default text for any item.
  auto read = [this](const XmlNode& node, const std::string& key, const std::string& value) {
    const std::vector<std::string> words = Words(value);
    if (words.empty()) return;
    helpTexts[key] = {GameAppInstance->GetText(TextIdOf(words[0])),
                      words.size() > 1 ? CheckedNumber(node, words[1], kHelpTextDelay) : 0.0f};
  };
  // A child without "item" also writes the "" key, so it replaces the element's own default text.
  if (const XmlAttribute* text = element->FindAttribute("help_text")) read(*element, "", text->value);
  XmlNode* list = element->FindChild("help_texts");
  if (!list) return;
  for (const auto& child : list->children) {
    const XmlAttribute* text = child->FindAttribute("help_text");
    const XmlAttribute* item = child->FindAttribute("item");
    if (text) read(*child, item ? item->value : "", text->value);
  }
}

void CTransfertZone::ReadTarget(const std::string& path) {
  transferTarget = path;
  // Each flag is tested on its own. A target file that does not load sets none of them.
  opensIncreaseDialog = LevelTypeIs(path, "increase_dialog");
  opensCircTable = LevelTypeIs(path, "circ_table_minigame");
  opensChestMinigame = LevelTypeIs(path, "chest_minigame");
}

void CTransfertZone::ReadCursorType(const std::string& value) {
  auto found = kCursorTypes.find(Voro::LowerCase(value));
  if (found == kCursorTypes.end()) return;
  cursorType = found->second;
  if (cursorType == kCursorQuery) skipFromHelpBlink = true;
}

// --- Operations ------------------------------------------------------------------------------

bool CTransfertZone::HitTest(int x, int y, CDrawableObject* hovered) {
  // The hovered object is ignored here; the CObjectZone override depends on it.
  return enabled && rect.Contains(x, y);
}

void CTransfertZone::ForgetObject(CDrawableObject* object) {
  // Update sets the highlight object's alpha and StartHintBlink blinks the marked objects, so both
  // references are dropped here.
  if (hiliteObject == object) hiliteObject = nullptr;
  markedObjects.erase(object);
}

std::string CTransfertZone::GetFirstAcceptedItem() const {
  // acceptedItems is an ordered set, so "first" means the smallest name, for example "axe" before
  // "key".
  return acceptedItems.empty() ? std::string() : *acceptedItems.begin();
}

std::wstring CTransfertZone::GetHelpText(const std::string& item, float* delay, bool* specific) const {
  *delay = 0;
  *specific = false;
  // The outputs are reset first, so when nothing matches the caller gets a delay of 0 and false.
  auto own = helpTexts.find(item);
  if (own != helpTexts.end()) {
    *delay = own->second.second;
    *specific = true;
    return own->second.first;
  }
  // An accepted item without its own entry gets an empty text even when a default text exists.
  if (AcceptsItems() && AcceptsItem(item)) return std::wstring();
  auto fallback = helpTexts.find("");
  if (fallback == helpTexts.end()) return std::wstring();
  *delay = fallback->second.second;
  return fallback->second.first;
}

void CTransfertZone::PlayUseSound(const std::string& item) {
  auto sound = useSounds.find(item);
  // The item's own sound is tried first, then the "any" entry.
  if (sound == useSounds.end()) sound = useSounds.find("any");
  if (sound == useSounds.end()) return;
  const auto& [path, delay] = sound->second;
  if (delay > 0)
    pendingSounds[path] = delay;
  else
    PlaySound(path);
}

void CTransfertZone::EnableLinkedZones() {
  UserProfile* profile = GameAppInstance ? GameAppInstance->GetActiveProfile() : nullptr;
  if (!profile) return;
  // A zone that was ever enabled in the profile is left as it is.
  for (const LevelObjectRef& zone : zonesToEnable)
    if (!profile->WasZoneEverEnabled(zone)) profile->EnableZoneRef(zone);
}

// The camera belongs to the board on screen, also when the zone is a close-up's.
bool CTransfertZone::StartTransferAnimation() {
  if (transferAnimation.empty()) return false;
  // The shared camera anchor is set before the animation starts. True is returned even when no
  // board is current and nothing plays.
  CameraAnchorX = transferAnimScalePoint.x;
  CameraAnchorY = transferAnimScalePoint.y;
  if (CBaseBoard* current = CurrentBoard())
    current->StartCameraAnimation(transferAnimation);
  return true;
}

std::set<CDrawableObject*> CTransfertZone::GetMarkedObjects() const { return markedObjects; }

void CTransfertZone::StartHighlight(float seconds) {
  // Time and level restart at 0, so the sine in DrawHighlight starts from zero and UpdateHighlight
  // ramps the level up again.
  highlightActive = true;
  highlightTime = 0;
  highlightLevel = 0;
  highlightDuration = seconds;
}

void CTransfertZone::StartHintBlink() {
  hiliteBlinkRising = true;
  hiliteBlinkHold = 0;
  // With a highlight object, the blink runs through UpdateHighlightObject. Otherwise each marked
  // object blinks once, and a zone with neither pulses its cursor picture for 4 seconds.
  if (hiliteObject) return;
  for (CDrawableObject* marked : markedObjects) marked->StartBlink(nullptr, 1);
  if (markedObjects.empty()) StartHighlight(4);
}

// --- Per update ------------------------------------------------------------------------------

void CTransfertZone::Update(bool hovered) {
  // While the delay runs, enabled is forced to false in every update, even after Enable; the delay
  // reaching 0 turns the zone on.
  if (enableDelay > 0) {
    enabled = false;
    enableDelay -= FixedUpdateStep;
    if (enableDelay <= 0) enabled = true;
  }
  if (enabled) {
    // enabledTime gates hover lighting and is reset to 0 in every disabled update.
    enabledTime += FixedUpdateStep;
  } else {
    UpdateDisabledLabel();
  }
  UpdateEmitter();
  // ResolveMarkedObjects runs on the first update, so a board-less zone must call
  // ResolveObjectNames before then or its marked names are dropped.
  ResolveMarkedObjects();
  if (enabled) {
    UpdateLabel(hovered);
    UpdateHighlight();
    if (hiliteObject) UpdateHighlightObject(hovered);
  } else {
    hiliteAlpha -= kHiliteHoverStep;
  }
  // Clamping comes after every step, so overshoot from Shrink and the blink steps never reaches
  // drawing or IsAtRest.
  hiliteAlpha = std::clamp(hiliteAlpha, 0.0f, 255.0f);
  labelTextAlpha = std::clamp(labelTextAlpha, 0.0f, 1.0f);
  labelStripAlpha = std::clamp(labelStripAlpha, 0.0f, 1.0f);
  labelWidth = std::clamp(labelWidth, 0.0f, 1.0f);
  // The alpha is written in every update, so the zone overrides any alpha the object sets itself.
  if (hiliteObject) hiliteObject->SetAlpha(hiliteAlpha);
  UpdatePendingSounds();
}

bool CTransfertZone::IsAtRest() const {
  // Exact comparisons hold because Update clamps the label values to exactly 0 or 1.
  const bool labelHidden = labelTextAlpha == 0 && labelStripAlpha == 0 && labelWidth == 0;
  const bool labelShown = labelTextAlpha == 1 && labelStripAlpha == 1 && labelWidth == 1;
  return enableDelay <= 0 && (!emitter || emitter->GetState() == 0) && (labelHidden || labelShown) &&
         !highlightActive && highlightLevel == 0 && !hiliteBlinkRising && !hiliteBlinkFalling &&
         (hiliteAlpha == 0 || hiliteAlpha == 255);
}

void CTransfertZone::UpdateDisabledLabel() {
  enabledTime = 0;
  Shrink(labelTextAlpha, 3 * FixedUpdateStep, labelWidth, 3 * FixedUpdateStep, labelStripAlpha,
         5 * FixedUpdateStep);
  // The highlight level fades at half the rate UpdateHighlight uses.
  highlightLevel = std::clamp(highlightLevel - FixedUpdateStep, 0.0f, 1.0f);
}

// A disabled zone interrupts its emitter, so the particles already out finish their flight.
void CTransfertZone::UpdateEmitter() {
  if (!emitter) return;
  // Only the transition from state 0 to 1 happens when enabled, and from 1 to 2 when disabled;
  // other states are left to the emitter.
  if (enabled && emitter->GetState() == 0) emitter->SetState(1);
  if (!enabled && emitter->GetState() == 1) emitter->SetState(2);
}

// The highlight shows only while lit: hidden and never taking clicks otherwise.
void CTransfertZone::SetHiliteObject(CDrawableObject* object) {
  hiliteObject = object;
  if (!hiliteObject) return;
  hiliteObject->SetAlpha(0);
  hiliteObject->SetClickable(false);
}

void CTransfertZone::ResolveObjectNames(const std::function<CDrawableObject*(const std::string&)>& find) {
  // The highlight object is looked up only when it has a name and is not already set.
  if (!hiliteName.empty() && !hiliteObject) SetHiliteObject(find(hiliteName));
  for (const std::string& marked : markObjectNames)
    if (CDrawableObject* found = find(marked)) markedObjects.insert(found);
  // The marked names are cleared after one pass, so a name not found now is never retried.
  markObjectNames.clear();
}

// The names are looked up once, whether found or not.
void CTransfertZone::ResolveMarkedObjects() {
  // A zone without a board finds nothing here and still loses its names.
  if (markObjectNames.empty()) return;
  for (const std::string& marked : markObjectNames) {
    if (CDrawableObject* found = board ? board->FindObject(marked) : nullptr) markedObjects.insert(found);
  }
  markObjectNames.clear();
}

// The label grows strip, then width, then text, and shrinks in the reverse order.
void CTransfertZone::UpdateLabel(bool hovered) {
  if (!hovered) {
    // Text fades fastest, at 5 steps, then the width and the strip at 3 steps each.
    Shrink(labelTextAlpha, 5 * FixedUpdateStep, labelWidth, 3 * FixedUpdateStep, labelStripAlpha,
           3 * FixedUpdateStep);
    return;
  }
  labelStripAlpha += 3 * FixedUpdateStep;
  // Each stage waits until the previous one reaches 1. Overshoot such as 1.05 counts as full and
  // is clamped later.
  if (labelStripAlpha < 1) return;
  labelWidth += 3 * FixedUpdateStep;
  if (labelWidth < 1) return;
  labelTextAlpha += 5 * FixedUpdateStep;
}

void CTransfertZone::UpdateHighlight() {
  if (highlightActive) {
    highlightTime += FixedUpdateStep;
    // At twice the step per update, the level reaches 1 after half a second of updates.
    highlightLevel += 2 * FixedUpdateStep;
    // The level keeps rising until the elapsed time passes highlightDuration seconds, then falls
    // at the same rate.
    if (highlightTime > highlightDuration) highlightActive = false;
  } else {
    highlightLevel -= 2 * FixedUpdateStep;
  }
  highlightLevel = std::clamp(highlightLevel, 0.0f, 1.0f);
}

void CTransfertZone::UpdateHighlightObject(bool hovered) {
  if (hiliteBlinkRising || hiliteBlinkFalling) {
    // A running blink overrides hover handling until it finishes.
    hiliteAlpha += hiliteBlinkRising ? kHiliteBlinkStep : -kHiliteBlinkStep;
    if (hiliteAlpha >= 255) {
      hiliteBlinkHold += FixedUpdateStep;
      // The hold only accumulates while at full alpha. The blink then falls, and it ends once
      // alpha reaches 0.
      if (hiliteBlinkHold > kHiliteBlinkHold) {
        hiliteBlinkRising = false;
        hiliteBlinkFalling = true;
      }
    }
    if (hiliteBlinkFalling && hiliteAlpha <= 0) hiliteBlinkFalling = false;
    return;
  }
  // Without hover the object fades by 15 per update, from 255 to 0 in 17 updates.
  if (!hovered)
    hiliteAlpha -= kHiliteHoverStep;
  else if (enabledTime > kHiliteHoverDelay)
    hiliteAlpha += kHiliteHoverStep;
}

void CTransfertZone::UpdatePendingSounds() {
  for (auto pending = pendingSounds.begin(); pending != pendingSounds.end();) {
    pending->second -= FixedUpdateStep;
    if (pending->second > 0) {
      ++pending;
      continue;
    }
    PlaySound(pending->first);
    // erase returns the next iterator, so removing an entry keeps the loop valid.
    pending = pendingSounds.erase(pending);
  }
}

// --- Drawing ---------------------------------------------------------------------------------

void CTransfertZone::AddDrawnLayers(std::vector<int>& layers) const {
  // The particle layer is added even without an emitter; with the default queue, the same layer
  // appears twice.
  layers.push_back(particleRenderQueue);
  layers.push_back(kLabelLayer);
}

void CTransfertZone::Draw(Voro::Graphics* g, int layer, float alpha, bool drawLabel) {
  // A disabled zone draws nothing at any layer.
  if (!enabled) return;
  if (emitter && layer == particleRenderQueue) emitter->Render(1.0f);
  if (layer == kLabelLayer && drawLabel) DrawLabel(g, alpha);
}

void CTransfertZone::DrawLabel(Voro::Graphics* g, float alpha) {
  if (hoverText.empty() || (labelTextAlpha <= 0 && labelStripAlpha <= 0)) return;
  // The translation is saved and zeroed because the label is placed in mouse coordinates; it is
  // restored at the end.
  const float savedX = g->transX;
  const float savedY = g->transY;
  g->transX = g->transY = 0;
  g->SetDrawMode(0);

  Voro::ImageFont* font = GameAppInstance->ItemsTextFont;
  const int textWidth = font ? font->StringWidth(hoverText) : 0;
  float x = float(MouseX);
  float y = float(MouseY);
  // Cursors 7 and 8 are "move_right" and "move_right_down" in kCursorTypes; their label sits left
  // of the mouse.
  const bool movesRight = cursorType == 7 || cursorType == 8;
  // An explicit direction wins over the cursor. An unknown direction string leaves the label at
  // the mouse.
  if (hoverTextDir == "left") {
    x -= textWidth + 50;
    y -= 15;
  } else if (hoverTextDir == "right") {
    x += 10;
    y -= 15;
  } else if (hoverTextDir.empty()) {
    // For "move_up" (3) the label is centred below the mouse, and for "move_down" (4) it is
    // centred above.
    if (cursorType == 3) {
      x -= textWidth * 0.5f + 20;
      y += 60;
    } else if (cursorType == 4) {
      x -= textWidth * 0.5f + 20;
      y -= 95;
    } else if (cursorType == 5 || cursorType == 6) {
      y -= 15;
    } else if (movesRight) {
      x -= textWidth + 40;
      y -= 15;
    }
  }
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(alpha * 255 * labelStripAlpha)));
  // The strip grows with labelWidth but is never narrower than 30. For example, text 100 wide at
  // half width gives 75.
  const int stripWidth = std::max(int((textWidth + 50) * labelWidth), 30);
  // A label left of the mouse ends beside it whatever the strip's own width.
  if (hoverTextDir == "left" || (hoverTextDir.empty() && movesRight))
    x += textWidth - DrawTextBackStrip(g, int(x), int(y), stripWidth, true) + 40;
  const int drawn = DrawTextBackStrip(g, int(x), int(y), stripWidth, false);
  if (labelTextAlpha > 0 && font) {
    g->SetColor(Voro::Color(255, 255, 255, int(labelTextAlpha * alpha * 255)));
    // The text is centred on the width that was actually drawn, 22 pixels below y.
    font->DrawStringAt(*g, drawn / 2 + int(x) - textWidth / 2, int(y) + 22, hoverText);
    g->SetColorizeImages(false);
  }
  g->transX = savedX;
  g->transY = savedY;
}

// The pulse fades in and out with a sine; its negative half draws nothing.
void CTransfertZone::DrawHighlight(Voro::Graphics* g, float alpha) {
  if (highlightLevel <= 0 || !cursorImage) return;
  // sin(4t) repeats about every 1.57 seconds. For example, at highlightTime 0.5 the factor is
  // sin(2), about 0.91.
  const float strength = alpha * 255 * highlightLevel * std::sin(4 * highlightTime);
  if (strength <= 0) return;
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(strength)));
  g->SetSmoothing(false);
  Voro::Transform identity;
  // The cursor picture is drawn untransformed at helpPos.
  g->DrawImageTransform(cursorImage, identity, helpPos.x, helpPos.y);
  g->SetColorizeImages(false);
}

void CTransfertZone::DrawDebugRect(Voro::Graphics* g) {
  // Translucent green when enabled, red when disabled.
  g->SetColor(enabled ? Voro::Color(0, 255, 0, 100) : Voro::Color(255, 0, 0, 100));
  g->FillRectR(rect);
}

// --- Zones bound to objects ------------------------------------------------------------------

CObjectZone::CObjectZone(XmlNode* element, CBaseBoard* owner) : CTransfertZone(element, owner) {
  // The names are kept as one space-separated string and split again on each lookup.
  if (const XmlAttribute* names = element->FindAttribute("object")) objectNames = names->value;
}

bool CObjectZone::HitTest(int x, int y, CDrawableObject* hovered) {
  // The coordinates are ignored; only the hovered object decides the hit.
  return enabled && hovered && std::find(objects.begin(), objects.end(), hovered) != objects.end();
}

void CObjectZone::Update(bool hovered) {
  CTransfertZone::Update(hovered);
  if (!objectsResolved) ResolveObjects();
  // The rectangle follows the first object in every update, so a moving object carries its zone
  // with it.
  if (objectsResolved && !objects.empty()) FollowFirstObject();
}

// Objects may join the scene later (added by the quest): until one of them exists the
// lookup repeats in every update.
void CObjectZone::ResolveObjects() {
  if (!board) return;
  std::vector<std::string> names;
  SplitBySpaces(objectNames, names);
  for (const std::string& wanted : names) {
    std::vector<CDrawableObject*> found;
    board->FindObjectsByName(found, wanted);
    for (CDrawableObject* object : found)
      if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
  }
  // The zone counts as resolved once any object is found. Objects with these names added later are
  // then not picked up.
  objectsResolved = !objects.empty();
}

void CObjectZone::FollowFirstObject() {
  CDrawableObject* first = objects.front();
  const int width = first->GetFrameWidth();
  const int height = first->GetFrameHeight();
  const Voro::Vector2 at = first->GetDrawPosition(true);
  // The rectangle is centred on the draw position using integer halves, so a width of 51 puts x at
  // 25 left of centre.
  rect = Voro::Rect(int(at.x - width / 2), int(at.y - height / 2), width, height);
  // helpPos is centred on the object unless "help_pos" was given.
  if (!helpPosGiven) helpPos = Voro::Vector2(float(rect.x + width / 2), float(rect.y + height / 2));
}

void CObjectZone::SetObjects(const std::vector<CDrawableObject*>& found) {
  objects = found;
  objectsResolved = true;
  if (objects.empty()) return;
  // A helpPos of -1, -1 is the constructor default, meaning neither the rectangle nor "help_pos"
  // set it. Only then does FollowFirstObject centre it here; the flag is restored afterwards so
  // later updates follow the element.
  const bool helpPosUnset = helpPos.x == -1 && helpPos.y == -1;
  const bool wasGiven = helpPosGiven;
  helpPosGiven = !helpPosUnset;
  FollowFirstObject();
  helpPosGiven = wasGiven;
}

void CObjectZone::ForgetObject(CDrawableObject* object) {
  CTransfertZone::ForgetObject(object);
  // Erase-remove drops every copy of the object.
  objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

// The outline is the same filled debug rectangle, which follows the first object.
void CObjectZone::DrawOutline(Voro::Graphics* g) { DrawDebugRect(g); }
