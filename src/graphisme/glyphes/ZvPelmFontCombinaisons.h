#pragma once
// What to draw of the icon font: a glyph or a string of glyph codes with its colour, state and size, an
// optional small glyph or text superposed in a corner, extra glyphs over the whole frame, a halo, a white
// disc underneath and a hint. Value types: lists, drawn controls, menus and the HTML engine carry them.

#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "noyau/types/Couleurs.h"
#include "vcl/graphiques/TypesGraphiques.h"

#include <boost/describe/enum.hpp>

#include <array>

enum class TypePelmFontState : Byte { efsNormal, efsDisabled, efsDown };
// Size of a glyph in its box; rNormal by default.
enum class TypePelmFontRatio : Byte { rGrand, rNormal, rMoyen, rPetit };
// Colours that follow the theme: fcNone is the default glyph colour, fcBaseColor the current font colour.
enum class TypePelmFontColor : Byte {
  fcNone,
  fcRed,
  fcGreen,
  fcBlue,
  fcLightBlue,
  fcOrange,
  fcGrayed,
  fcWhite,
  fcBlack,
  fcBaseColor
};
// How far a superposition may leave the main glyph's box to the right: not at all, from a third or a
// quarter of the width before its right edge, or from that edge.
enum class TypePelmFontHorsCadre : Byte { hcNone, hcMoins1_3, hcMoins1_4, hcACote };
// The background behind a superposition; fmDetoure draws no shape but a halo around it.
enum class TypePelmFillMode : Byte { fmRect, fmWideRect, fmEllipse, fmCircle, fmDetoure };
enum class TypePelmFontSuperposition : Byte {
  fsNone,
  fsCheckNone,
  fsCheckPartial,
  fsCheckAll,
  fsDelete,
  fsLock,
  fsUnlock,
  fsAsterisk,
  fsQuestion,
  fsQuestionRond,
  fsExclamation,
  fsExclamationRond,
  fsInformation,
  fsMail,
  fsPJ,
  fsIndividu,
  fsNet,
  fsPastille,
  fsNePasDeranger,
  fsCircle,
  fsAjouter,
  fsLien,
  fsEtoile,
  fsRepeat,
  fsRefresh,
  fsResizeV,
  fsResizeH,
  fsArrowLeft,
  fsArrowRight,
  fsArrowUp,
  fsArrowDown,
  fsConfig,
  fsVS,
  fsHeure,
  fsParam,
  fsAbsent,
  fsEntreprise,
  fsReply,
  fsEditer,
  fsLoupe,
  fsEleve,
  fsSablier,
  fsAlternance,
  fsPourCent,
  fsListe,
  fsCloche,
  fsLaurier,
  fsPremierSecours,
  fsSensInterdit,
  fsFicheTVide,
  fsFicheTPleine,
  fsMegaphone,
  fsJeuExterieur,
  fsBulleVide,
  fsDeploye,
  fsReploye,
  fsPartage,
  fsOeil,
  fsEnvoyer,
  fsFood
};
// The value names are written and read in HTML attributes.
BOOST_DESCRIBE_ENUM(TypePelmFontRatio, rGrand, rNormal, rMoyen, rPetit)
BOOST_DESCRIBE_ENUM(TypePelmFontColor, fcNone, fcRed, fcGreen, fcBlue, fcLightBlue, fcOrange, fcGrayed, fcWhite,
                    fcBlack, fcBaseColor)

struct TypeInfoSuperposition {
  TypePelmFontSuperposition Superposition = TypePelmFontSuperposition::fsNone;
  TVerticalAlignment SuperposVAlign = TVerticalAlignment::taAlignTop;
  // Wins over Superposition when not empty.
  String SuperposText;
  TypePelmFontColor SuperposClr = TypePelmFontColor::fcNone;
  TypePelmFontHorsCadre SuperposHorsCadre = TypePelmFontHorsCadre::hcNone;
};

// One glyph layer drawn over the whole frame after the main glyph.
struct TypeFullFrameSuperpositionInfoChar {
  TypeCodeChar FFFCodeChar = 0;
  // Drawn instead of the code when not empty.
  String FFFPelmString;
  TypePelmFontColor PelmFontColor = TypePelmFontColor::fcNone;
  TypePelmFontRatio Ratio = TypePelmFontRatio::rGrand;
  bool Detoure = false;

  // A layer with a halo, unless its owner clears Detoure.
  static TypeFullFrameSuperpositionInfoChar CreateFFBasic(TypeCodeChar ACodeChar, TypePelmFontRatio ARatio,
                                                          TypePelmFontColor APelmFontColor);
  static TypeFullFrameSuperpositionInfoChar Empty();
  String FullFrameCharsString() const;
  bool FFInitialized() const { return FFFCodeChar != 0 || !FFFPelmString.isEmpty(); }
};

struct TypeInfoChar {
  TypeCodeChar FCodeChar = 0;
  // Glyph codes or text, drawn as they stand instead of FCodeChar when not empty.
  String FPelmString;
  TypePelmFontRatio FRatio = TypePelmFontRatio::rGrand;
  TypeInfoSuperposition InfoSuperposition;
  // clNone keeps the canvas's font colour.
  TColor FontColor = 0;
  TColor BkgColor = 0;
  // Used only with DetourageForce.
  TColor DetourageColor = 0;
  TypePelmFontState PictoState = TypePelmFontState::efsNormal;
  bool DetourageForce = false;
  bool AvecRondBlancDessous = false;
  std::vector<TypeFullFrameSuperpositionInfoChar> FullFrameSuperpositionInfo;
  // Shown by the owners that show hints; the drawing ignores it.
  String HintPelmFont;

  static TypeInfoChar CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypePelmFontState AState,
                                  TypePelmFontRatio ARatio);
  static TypeInfoChar CreateBaseString(const String& APelmString, TColor AColor, TypePelmFontState AState);
  static TypeInfoChar CreateFull(TypeCodeChar ACodeChar, TypePelmFontSuperposition ASuperposition,
                                 TVerticalAlignment ASupVAlign, TypePelmFontColor ASuperposColor,
                                 TypePelmFontState AState);
  static TypeInfoChar CreateFullSupText(TypeCodeChar ACodeChar, const String& ASuperposText,
                                        TVerticalAlignment ASupVAlign, TypePelmFontColor ASuperposColor,
                                        TypePelmFontState AState);
  // No glyph, no colour, no background.
  static TypeInfoChar Empty();

  // True, and stored, when the kind or the alignment differs, or a colour other than fcNone differs;
  // fcNone keeps the current colour.
  bool UpdateSuperposition(TypePelmFontSuperposition ASuperposition, TypePelmFontColor ASuperposColor,
                           TVerticalAlignment ASupVAlign);
  bool UpdateSuperpositionText(const String& ASuperposText, TypePelmFontColor ASuperposColor,
                               TVerticalAlignment ASupVAlign);
  // Every field zero or empty, the background included.
  void Reset() { *this = TypeInfoChar(); }
  bool Initialized() const { return FCodeChar != 0 || !FPelmString.isEmpty(); }
  // FPelmString, else the one character of FCodeChar (U+0000 when none).
  String CharsString() const;

  // Ratio, background, halo, white disc, full-frame layers and hint do not count.
  friend bool operator==(const TypeInfoChar& A, const TypeInfoChar& B);
};

// The drawing's resolved form of a superposition.
struct TypeInfoSuperpositionInternalReserved {
  TypeCodeChar SuperposChar = 0;
  TColor SuperposTColor = 0;
  TypePelmFillMode FillMode = TypePelmFillMode::fmRect;
  TypeInfoSuperposition Origin;
};

// What each kind of superposition draws. A colour marked Toujours overrides the descriptor's own (except
// fcBaseColor); otherwise it applies only when the descriptor gives none.
struct TypeSuperpositionPelmFont {
  TypeCodeChar Code;
  TypePelmFillMode FillMode;
  TypePelmFontColor Couleur;
  bool CouleurToujours;
};

inline constexpr std::array<TypeSuperpositionPelmFont, 60> C_SuperpositionsPelmFont{{
    {0, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},                               // fsNone
    {C_icon_fermeture_widget, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcRed, true},        // fsCheckNone
    {C_icon_ok, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcGrayed, true},                   // fsCheckPartial
    {C_icon_ok, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcGreen, true},                    // fsCheckAll
    {C_icon_remove, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcRed, true},                  // fsDelete
    {C_icon_lock, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcRed, false},                   // fsLock
    {C_icon_unlock, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                // fsUnlock
    {C_icon_asterisk, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},              // fsAsterisk
    {C_icon_question, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcNone, false},              // fsQuestion
    {C_icon_question, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},              // fsQuestionRond
    {C_icon_exclamation, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcNone, false},           // fsExclamation
    {C_icon_exclamation_sign, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},      // fsExclamationRond
    {C_icon_info_widget, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},              // fsInformation
    {C_icon_arobase, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},               // fsMail
    {C_icon_piece_jointe, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},          // fsPJ
    {C_icon_user, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                  // fsIndividu
    {C_icon_info_sondage_publier, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},  // fsNet
    {C_icon_pastille_evaluation, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},   // fsPastille
    {C_icon_ne_pas_deranger, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcRed, false},        // fsNePasDeranger
    {C_icon_radio_off, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},             // fsCircle
    {C_icon_plus, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                  // fsAjouter
    {C_icon_lien_entrepartie, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},      // fsLien
    {C_icon_star, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                  // fsEtoile
    {C_icon_repeat, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                // fsRepeat
    {C_icon_refresh, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},               // fsRefresh
    {C_icon_resize_vertical, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},       // fsResizeV
    {C_icon_resize_horizontal, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},     // fsResizeH
    {C_icon_arrow_left, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},            // fsArrowLeft
    {C_icon_arrow_right, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},           // fsArrowRight
    {C_icon_arrow_up, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},              // fsArrowUp
    {C_icon_arrow_down, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},            // fsArrowDown
    {C_icon_cle, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                   // fsConfig
    {C_icon_vs, TypePelmFillMode::fmRect, TypePelmFontColor::fcRed, true},                         // fsVS
    {C_icon_time, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                  // fsHeure
    {C_icon_cog, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                   // fsParam
    {C_icon_competence_absent, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},     // fsAbsent
    {C_icon_entreprise, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},               // fsEntreprise
    {C_icon_reply, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                 // fsReply
    {C_icon_pencil, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},                   // fsEditer
    {C_icon_search, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                // fsLoupe
    {C_icon_eleve, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                 // fsEleve
    {C_icon_kiv_permanence, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcNone, false},        // fsSablier
    {C_icon_alternance, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},               // fsAlternance
    {C_icon_percent, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},               // fsPourCent
    {C_icon_list, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},                     // fsListe
    {C_icon_bell, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},                  // fsCloche
    {C_icon_livret_competence, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},     // fsLaurier
    {C_icon_medkit, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},                   // fsPremierSecours
    {C_icon_sens_interdit, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},         // fsSensInterdit
    {C_icon_fiche_t_vide, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},             // fsFicheTVide
    {C_icon_fiche_T, TypePelmFillMode::fmRect, TypePelmFontColor::fcNone, false},                  // fsFicheTPleine
    {C_icon_bullhorn, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},              // fsMegaphone
    {C_icon_ballon_foot, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},           // fsJeuExterieur
    {C_icon_comment_vide, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},          // fsBulleVide
    {C_icon_fleche_num_bas, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},        // fsDeploye
    {C_icon_fleche_num_gauche, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},     // fsReploye
    {C_icon_fiche_cours_partage, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},   // fsPartage
    {C_icon_eye_open, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},              // fsOeil
    {C_icon_envoyer, TypePelmFillMode::fmEllipse, TypePelmFontColor::fcNone, false},               // fsEnvoyer
    {C_icon_food, TypePelmFillMode::fmDetoure, TypePelmFontColor::fcNone, false},                  // fsFood
}};
