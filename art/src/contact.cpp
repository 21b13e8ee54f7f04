// Contact sheets of the generated pictures, and the ladies put together from their pieces the
// way the scenes place them, for looking at the art.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "../ladies.h"
#include "engine/picture_header.h"
#include "modules.h"

namespace art {

namespace fs = std::filesystem;
using namespace geometry;

namespace {

// Returns a surface the caller must destroy, or nullptr once the reason is on stderr. The size
// test comes first, so a refused picture never reaches cairo's PNG decoder.
cairo_surface_t* load(const std::string& file) {
    std::string why;
    if (!eng::pictureFits(file, eng::MAX_ASSET_PICTURE_SIDE, &why)) {
        std::fprintf(stderr, "art: %s refused: %s\n", file.c_str(), why.c_str());
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo hands back an error surface rather than a null pointer when reading fails, so the
    // status is the only sign of trouble, and even that surface is released here.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: cannot read %s\n", file.c_str());
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Draws a picture of the face or figure with its lower-left corner at (x, y) of a y-up canvas
// of height h, optionally scaled and turned (clockwise degrees) about the picture's centre.
void place(cairo_t* cr, const std::string& file, double x, double y, double h, double scale = 1,
           double rot = 0) {
    cairo_surface_t* s = load(file);
    // load has already reported the failure. The picture is just left out and the rest of the
    // composition goes on.
    if (!s) return;
    const double w = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // Cairo counts rows downwards, so the centre is worked out in y-up terms and then taken from
    // h. With h = 640, a picture 100 high at y = 40 has its centre on row 640 - 90 = 550 and
    // covers rows 500 to 600.
    const double cx = x + w / 2, cy = h - (y + ph / 2);
    // Cairo applies the last of these steps first: the picture is centred on the origin, scaled,
    // turned, then moved. Another order would swing it about a canvas corner. With a scale other
    // than 1 the centre stays put and the lower-left corner moves away from (x, y).
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -w / 2, -ph / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace

// Returns the number of sheets written, or 0 when there are no pictures or a sheet can't be saved.
// Sheets saved before such a failure stay on disk.
int writeContactSheets(const std::string& assetDir, const std::string& outDir) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error_code forms a missing folder gives an empty walk instead of an exception, and
    // an error on the way ends the walk while keeping the pictures found so far.
    for (auto it = fs::recursive_directory_iterator(assetDir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // The path relative to assetDir serves three ends: sort key, label on the sheet, and,
        // joined to assetDir again, the file to load. The extension test minds case, so ".PNG" is
        // passed over.
        if (it->is_regular_file() && it->path().extension() == ".png")
            files.push_back(fs::relative(it->path(), assetDir).string());
    }
    if (files.empty()) {
        std::fprintf(stderr, "art: no pictures under %s\n", assetDir.c_str());
        return 0;
    }
    // A directory walk has no set order, so sorting keeps the sheets alike from run to run. The
    // order is that of text: "10.png" comes before "2.png".
    std::sort(files.begin(), files.end());
    fs::create_directories(outDir, ec);
    // A page is 10 * 180 = 1800 wide and 9 * (180 + 36) = 1944 high and holds 90 pictures, each
    // with a strip of 36 below it for its name.
    const int cols = 10, rows = 9, cell = 180, label = 36;
    const int perPage = cols * rows;
    int pages = 0;
    // With 200 files, first takes the values 0, 90 and 180, which makes three pages, the last one
    // holding 20 pictures.
    for (size_t first = 0; first < files.size(); first += perPage, ++pages) {
        Canvas page(cols * cell, rows * (cell + label), true);
        cairo_t* cr = page.cr();
        cairo_set_source_rgb(cr, 0.93, 0.91, 0.9);
        cairo_paint(cr);
        for (size_t i = first; i < std::min(files.size(), first + perPage); ++i) {
            // k counts within the page, so each page starts at its top left again. For k = 23 the
            // column is 3 and the row 2, which puts the cell at (540, 432).
            const int k = static_cast<int>(i - first), cx = (k % cols) * cell,
                      cy = (k / cols) * (cell + label);
            cairo_rectangle(cr, cx + 4, cy + 4, cell - 8, cell - 8);
            // A checker board shows what is transparent.
            for (int yy = 0; yy < cell - 8; yy += 12)
                for (int xx = 0; xx < cell - 8; xx += 12) {
                    cairo_rectangle(cr, cx + 4 + xx, cy + 4 + yy, 12, 12);
                    // Both offsets are multiples of 12, so the sum over 12 is column plus row of
                    // the square. xx = 24 and yy = 12 give 3, which is odd and therefore dark.
                    const bool dark = ((xx + yy) / 12) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.8 : 0.95, dark ? 0.8 : 0.95,
                                         dark ? 0.82 : 0.97);
                    cairo_fill(cr);
                }
            cairo_new_path(cr);
            // When a picture can't be loaded its cell keeps the bare checker board, but the name
            // is still written below, so the gap can be traced to a file.
            if (cairo_surface_t* s = load(assetDir + "/" + files[i])) {
                const double w = cairo_image_surface_get_width(s),
                             h = cairo_image_surface_get_height(s);
                // Pictures are shrunk to fit 168 pixels but never enlarged. One of 640 by 960 gets
                // 168 / 960 = 0.175 and is shown at 112 by 168; one of 50 by 50 keeps its size.
                const double k2 = std::min(1.0, (cell - 12) / std::max(w, h));
                cairo_save(cr);
                // The offset is in page pixels because it comes before the scaling, which is why
                // half of the scaled size, w * k2 / 2, is taken from the middle of the cell.
                cairo_translate(cr, cx + cell / 2.0 - w * k2 / 2, cy + cell / 2.0 - h * k2 / 2);
                cairo_scale(cr, k2, k2);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_surface_destroy(s);
            }
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            std::string name = files[i];
            double size = 11;
            cairo_set_font_size(cr, size);
            cairo_text_extents_t e;
            cairo_text_extents(cr, name.c_str(), &e);
            // Text width grows about in step with font size, so one measurement at 11 is enough. A
            // name 232 wide gets 11 * 174 / 232 = 8.25. Names wider than about 273 stop at the
            // floor of 7 and can run into the next cell.
            if (e.x_advance > cell - 6) size = size * (cell - 6) / e.x_advance;
            cairo_set_font_size(cr, std::max(7.0, size));
            cairo_set_source_rgb(cr, 0.2, 0.15, 0.15);
            cairo_move_to(cr, cx + 3, cy + cell + 14);
            cairo_show_text(cr, name.c_str());
        }
        char fn[64];
        // pages goes up only after the body of the loop, so 1 is added here and the first file is
        // contact-01.png.
        std::snprintf(fn, sizeof fn, "/contact-%02d.png", pages + 1);
        if (!page.save(outDir + fn)) return 0;
    }
    std::printf("art: %zu pictures on %d contact sheets in %s\n", files.size(), pages,
                outDir.c_str());
    return pages;
}

namespace {

// A scene put together for one device class from the generated pictures and the geometry
// table, as the scenes will place them; y-up scene coordinates.
class Scene {
  public:
    // device indexes the per-device geometry tables and must be 0, 1 or 2, in the order of the dev
    // names in writeScenes. The canvas is opaque, with one pixel to a design unit.
    Scene(const std::string& assets, int device)
        : a_(assets), size_(DESIGN_SIZE_PORTRAIT[device]), c_(int(size_.x), int(size_.y), true) {}
    cairo_t* cr() { return c_.cr(); }
    // Picture with its lower-left corner at p, scaled about that corner.
    void corner(const std::string& f, Point p, double k = 1) {
        // A missing picture leaves a gap and not a failed scene; load prints its name.
        cairo_surface_t* s = load(a_ + "/" + f);
        if (!s) return;
        const double h = cairo_image_surface_get_height(s);
        cairo_save(c_.cr());
        // The picture hangs down from its top edge, so the scaled height is taken off as well. On
        // a canvas 960 high, p.y = 60, h = 100 and k = 0.5 give row 850, and the lower edge lands
        // on row 900, which is 60 above the bottom.
        cairo_translate(c_.cr(), p.x, size_.y - p.y - h * k);
        cairo_scale(c_.cr(), k, k);
        cairo_set_source_surface(c_.cr(), s, 0, 0);
        cairo_paint(c_.cr());
        cairo_restore(c_.cr());
        cairo_surface_destroy(s);
    }
    // Picture centred on p, scaled and turned (clockwise degrees) about its centre.
    void centred(const std::string& f, Point p, double k = 1, double rot = 0) {
        cairo_surface_t* s = load(a_ + "/" + f);
        if (!s) return;
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_save(c_.cr());
        // Only the point is flipped, never the picture, so it stays upright and its height isn't
        // needed here. As cairo's y runs down, a positive angle turns clockwise on the page.
        cairo_translate(c_.cr(), p.x, size_.y - p.y);
        cairo_rotate(c_.cr(), rot * M_PI / 180);
        cairo_scale(c_.cr(), k, k);
        cairo_set_source_surface(c_.cr(), s, -w / 2, -h / 2);
        cairo_paint(c_.cr());
        cairo_restore(c_.cr());
        cairo_surface_destroy(s);
    }
    // r has its origin at its lower-left corner, so its top edge lies at r.y + r.h. Only the
    // outline is drawn, half of its width on either side of the edge, and what lies under it stays
    // visible.
    void box(const Rect& r, double red, double green, double blue) {
        cairo_rectangle(c_.cr(), r.x, size_.y - r.y - r.h, r.w, r.h);
        cairo_set_source_rgba(c_.cr(), red, green, blue, 0.9);
        cairo_set_line_width(c_.cr(), 2);
        cairo_stroke(c_.cr());
    }
    bool save(const std::string& f) { return c_.save(f); }
    Point size() const { return size_; }

  private:
    std::string a_;
    // Must stay declared before c_: members are set up in the order of declaration, and the canvas
    // takes its width and height from size_.
    Point size_;
    Canvas c_;
};

// Draws the bare face of lady l back to front, with the face picture's origin at o and scale k.
// The eye whites and pupils go first, so they show only where the face picture over them is
// transparent; eyeline and eyebrow go on top of the skin.
void faceParts(Scene& s, Point o, double k, int l) {
    auto at = [&](const std::string& f, const Rect& r) {
        // r is in face units from the face's own origin, so its offset is scaled before o is
        // added: o.x = 100, k = 1.5 and r.x = 40 give 160. The size comes from the picture file;
        // r.w and r.h aren't used.
        s.corner(f, {o.x + k * r.x, o.y + k * r.y}, k);
    };
    // Pupil picture for each lady, so lady 2 has pupils[1] = 4. l must lie within 1 to 4.
    // writeCompositions holds the same table, and the two need to be changed together.
    const int pupils[4] = {1, 4, 2, 3};
    const std::string n = std::to_string(l);
    at("spa/model/eyewhite.png", FACE_EYES);
    at("makeup/pupil/" + std::to_string(pupils[l - 1]) + ".png", FACE_EYES);
    at("spa/model/model-" + n + ".png", FACE_PICTURE);
    at("spa/model/eyeline.png", FACE_EYELINE);
    at("makeup/eyebrow/" + std::to_string(ladies::ownEyebrow(l)) + ".png", FACE_EYEBROW);
}

}  // namespace

// Puts together eight scenes for each of three devices and returns how many were saved, 24 at
// best. A failed save doesn't stop the others, and a scene with missing pieces still counts.
int writeScenes(const std::string& a, const std::string& outDir) {
    int made = 0;
    // The index d picks the row in the geometry tables as well as the name in file paths, so this
    // order is tied to the tables.
    const char* dev[3] = {"i4", "i5", "ipad"};
    for (int d = 0; d < 3; ++d) {
        const std::string D = dev[d];
        {  // spa, lady 2, with the hit areas drawn
            // Each scene lives in its own block, so its canvas is given back before the next one
            // is made.
            Scene s(a, d);
            s.corner("backgrounds/spa-" + D + ".png", {0, 0});
            const Point o = SPA_MODEL_ORIGIN[d];
            const double k = SPA_MODEL_SCALE[d];
            faceParts(s, o, k, 2);
            // The same mapping as inside faceParts, repeated so that the layers below land on the
            // face drawn with this o and k.
            auto at = [&](const std::string& f, const Rect& r) {
                s.corner(f, {o.x + k * r.x, o.y + k * r.y}, k);
            };
            at("spa/model/spa-dirty.png", FACE_SKIN_AREA);
            // The 2 in the name belongs to the lady passed to faceParts above; another lady needs
            // both changed.
            at("spa/model/eyebrow2.png", FACE_STRAY_EYEBROW);
            at("spa/model/spa-towel.png", FACE_TOWEL);
            at("spa/model/spa-bra.png", FACE_BRA);
            // d == 2 is the iPad, which has a menu picture of its own; the two phones share the
            // other.
            s.corner(d == 2 ? "menu/ipad-spa.png" : "menu/iphone-spa.png", {0, 0});
            s.corner("spa/tools/2.png", {30, 60});
            s.corner("spa/tools/2a.png", {60, 110});
            s.corner("spa/tools/1.png", {400, -1000});
            // Measured from the top: with y running up, size().y - 107 puts the lower edge of the
            // button 107 below the top of the scene, whatever the height of the device.
            s.corner("menu/11.png", {9, s.size().y - 107});
            s.corner("menu/4.png", {s.size().x - 100, s.size().y - 110});
            // The boxes come last so that no picture hides them. Their tables hold scene
            // coordinates for each device, so k isn't applied to them.
            s.box(SPA_EYE_AREA_LEFT[d], 1, 0, 0);
            s.box(SPA_EYE_AREA_RIGHT[d], 1, 0, 0);
            // Only the origin of the band differs between devices. The width and the height, the
            // stray eyebrow's plus 10, are the same for all three and don't follow k.
            s.box({SPA_BROW_BAND_ORIGIN[d].x, SPA_BROW_BAND_ORIGIN[d].y, SPA_BROW_BAND_WIDTH,
                   FACE_STRAY_EYEBROW.h + 10},
                  0, 0, 1);
            if (s.save(outDir + "/scene-spa-" + D + ".png")) ++made;
        }
        {  // makeup, lady 4 with hair and the sidebar shown
            Scene s(a, d);
            s.corner("backgrounds/spa-" + D + ".png", {0, 0});
            const Point o = MAKEUP_HOLDER_ORIGIN[d];
            const double k = MAKEUP_HOLDER_SCALE[d];
            faceParts(s, o, k, 4);
            s.corner("spa/model/spa-bra.png", {o.x + k * FACE_BRA.x, o.y + k * FACE_BRA.y}, k);
            // The hair has no rect of its own here: its lower-left corner goes straight onto the
            // holder's origin, scaled like the face.
            s.corner("makeup/hair/5.png", o, k);
            s.corner("menu/side-lady.png", {s.size().x - 224, 330});
            // The icons run downwards in steps of 120, from 880 to 400, measured at their centres.
            // The first device has them 150 lower, from 730 to 250.
            for (int i = 0; i < 5; ++i)
                s.centred("makeup/hair/icon/" + std::to_string(i + 1) + ".png",
                          {s.size().x - 102, 880.0 - i * 120 - (d == 0 ? 150 : 0)});
            s.corner(d == 2 ? "menu/ipad-spa.png" : "menu/iphone-spa.png", {0, 0});
            s.corner("makeup/eyeline/tool/1/5a.png", {40, 80});
            s.corner("makeup/eyeline/tool/1/1.png", {200, 60});
            s.corner("makeup/eyelash/tool/1/1a.png", {300, 80});
            s.corner("makeup/eyelash/tool/1/1.png", {460, 60});
            s.corner("menu/11.png", {9, s.size().y - 107});
            if (s.save(outDir + "/scene-makeup-" + D + ".png")) ++made;
        }
        {  // dress-up, lady 1 default
            Scene s(a, d);
            s.corner("backgrounds/dresslady-" + D + ".png", {0, 0});
            const double k = FIGURE_SCALE[d];
            const Point c = DRESS_FIGURE_CENTER[d];
            // The table gives the centre of the figure, while the pieces are placed from its
            // lower-left corner, so half the scaled size is taken off. With c.x = 320, k = 2 and a
            // width of 100, o.x is 220.
            const Point o = {c.x - k * FIGURE_PICTURE.w / 2, c.y - k * FIGURE_PICTURE.h / 2};
            auto put = [&](const std::string& f, const Rect& r) {
                s.corner(f, {o.x + k * r.x, o.y + k * r.y}, k);
            };
            put("dress/model/model-1.png", FIGURE_PICTURE);
            put("dress/model/1.png", FIGURE_DEFAULT_EYEBROW);
            // A face piece passes through two mappings: faceToFigure takes its centre from face to
            // figure units, then k and o take it into the scene. It's placed by its centre because
            // centred turns about that point, so the turn can't shift it. The two scales multiply
            // for the same reason.
            s.centred("dress/model/eyeline.png",
                      {o.x + k * faceToFigure(FACE_EYELINE.center()).x,
                       o.y + k * faceToFigure(FACE_EYELINE.center()).y},
                      k * FIGURE_FACE_SCALE, FIGURE_FACE_ROTATION);
            // On the figure the pupils go over the model picture, whereas faceParts puts them
            // under the face.
            s.centred("makeup/pupil/1.png",
                      {o.x + k * faceToFigure(FACE_EYES.center()).x,
                       o.y + k * faceToFigure(FACE_EYES.center()).y},
                      k * FIGURE_FACE_SCALE, FIGURE_FACE_ROTATION);
            // From here on the order is that of the layers: the dress covers the tops of the
            // shoes, the fingers lie over the dress, and the hair falls over all of it.
            put("dress/shoes/1.png", FIGURE_SHOES);
            put("dress/dress/1.png", FIGURE_DRESS);
            put("dress/model/finger-1.png", FIGURE_FINGERS);
            put("dress/hairs/1.png", FIGURE_HAIR);
            s.corner(
                d == 2 ? "menu/dress/ipad-dressup-lady.png" : "menu/dress/iphone-dressup-lady.png",
                {0, 0});
            for (int i = 0; i < 5; ++i)
                s.corner("menu/dress/" + std::to_string(i + 1) + ".png", {30.0 + i * 125, 70});
            if (s.save(outDir + "/scene-dress-" + D + ".png")) ++made;
        }
        {  // kitchen, with a few decorated areas
            Scene s(a, d);
            s.corner("backgrounds/chocolate-" + std::to_string(d + 1) + ".png", {0, 0});
            const Point o = CHOCOLATE_TRAY_ORIGIN[d];
            // The fifteen pieces fall into areas of 3, 3, 4 and 5. Counted from 0, pieces 0 to 2
            // are area 1, 3 to 5 area 2, 6 to 9 area 3 and 10 to 14 area 4, which agrees with the
            // button names below that count from 1.
            for (int i = 0; i < 15; ++i) {
                const Point p = {o.x + CHOCOLATE_PIECES[i].x, o.y + CHOCOLATE_PIECES[i].y};
                const int area = i < 3 ? 1 : i < 6 ? 2 : i < 10 ? 3 : 4;
                // Each area shows one kind of decoration. Paper must come before the chocolate to
                // lie under it, a coloured piece takes the place of the plain one, and shading
                // must come after to lie on top.
                if (area == 2) s.centred("chocolate/foodpaper/5.png", p);
                if (area == 3)
                    s.centred("chocolate/foodcolor/3/3.png", p);
                else
                    s.centred("chocolate/foodshape/" + std::to_string(area == 4 ? 4 : 1) + ".png",
                              p);
                if (area == 4) s.centred("chocolate/foodshading/4/2.png", p);
            }
            // Index 2 is area 3, as the table counts from 0. It's drawn before the buttons, so the
            // button of that area lies over it.
            s.centred("chocolate/2.png",
                      {o.x + CHOCOLATE_AREA_CENTER[2].x, o.y + CHOCOLATE_AREA_CENTER[2].y});
            for (int ar = 0; ar < 4; ++ar) {
                const char* names[4] = {"1-3", "4-6", "7-10", "11-15"};
                s.centred(std::string("chocolate/button/") + names[ar] + ".png",
                          {o.x + CHOCOLATE_AREA_CENTER[ar].x, o.y + CHOCOLATE_AREA_CENTER[ar].y});
            }
            s.corner(
                d == 2 ? "menu/dress/ipad-dressup-lady.png" : "menu/dress/iphone-dressup-lady.png",
                {0, 0});
            for (int i = 0; i < 4; ++i)
                s.corner("menu/chocolateMake/" + std::to_string(i + 1) + ".png",
                         {30.0 + i * 125, 70});
            if (s.save(outDir + "/scene-chocolate-" + D + ".png")) ++made;
        }
        {  // show stage 1
            Scene s(a, d);
            s.corner("backgrounds/s1-" + std::to_string(d + 1) + ".png", {0, 0});
            const Point t = SHOW_TRAY_ORIGIN[d];
            for (int i = 0; i < 15; ++i) {
                const Point p = showChocolatePiece(i);
                // Runs through shapes 1 to 8 and starts again: piece 7 gets shape 8, piece 8 gets
                // shape 1 and the last, 14, gets shape 7.
                s.centred("chocolate/foodshape/" + std::to_string(i % 8 + 1) + ".png",
                          {t.x + p.x, t.y + p.y}, SHOW_CHOCOLATE_SCALE);
            }
            const double k = FIGURE_SCALE[d];
            // Dividing by HOME_LADY_SCALE takes that scale out of the home picture, so a lady
            // drawn at 0.6 and wanted at k = 1.2 is enlarged by 2.
            s.centred("home/3-3.png", SHOW_FIGURE_CENTER[d], k / HOME_LADY_SCALE);
            s.corner("menu/16.png", {s.size().x - 110, 40});
            if (s.save(outDir + "/scene-show-" + D + ".png")) ++made;
        }
        {  // home at rest
            Scene s(a, d);
            s.corner("home/" + D + ".png", {0, 0});
            // Lady 1 is drawn last and so stands in front where the pictures overlap. The table is
            // indexed by lady first and device second.
            for (int l : {4, 3, 2, 1})
                s.centred("home/" + std::to_string(l) + "-" + std::to_string(l) + ".png",
                          HOME_LADY_CENTER[l - 1][d]);
            s.centred("home/title.png", HOME_TITLE_CENTER[d], d == 2 ? 1 : 0.85);
            s.centred("home/1.png", {HOME_LADY_CENTER[0][d].x, HOME_LADY_CENTER[0][d].y + 300});
            if (s.save(outDir + "/scene-home-" + D + ".png")) ++made;
        }
        {  // map
            Scene s(a, d);
            s.corner("map/" + D + ".png", {0, 0});
            const char* places[7] = {"spa",           "makeup", "dressup",    "chocolateroom",
                                     "chocolateshop", "street", "competition"};
            // The buttons have an order of their own that differs from places: index 3 is the
            // chocolate room among the places but the competition among the buttons. The position
            // of a button comes from mapButtonCenter with the button's index, so the two lists
            // must not be merged.
            const char* buttons[7] = {"spa",           "makeup",        "dressup", "competition",
                                      "chocolateroom", "chocolateshop", "shop"};
            for (int p = 0; p < 7; ++p) {
                // Only the last place, the competition, is shrunk, and only on the two phones.
                s.centred(std::string("map/") + places[p] + ".png", MAP_PLACE_CENTER[p][d],
                          p == 6 && d < 2 ? 0.9 : 1);
                s.centred(std::string("map/button/") + buttons[p] + ".png", mapButtonCenter(p, d));
            }
            if (s.save(outDir + "/scene-map-" + D + ".png")) ++made;
        }
        {  // loading
            Scene s(a, d);
            // The loading pictures are named by pixel size, so this list has to keep the device
            // order of dev.
            const char* sizes[3] = {"640x960", "640x1136", "768x1024"};
            s.corner(std::string("loadings/ZOR/portrait/") + sizes[d] + ".png", {0, 0});
            // The second picture goes over the first, one unit to the right and one lower, as y
            // runs up.
            s.centred("loadings/ZOR/portrait/2.png", LOADING_BAR_PORTRAIT[d]);
            s.centred("loadings/ZOR/portrait/1.png",
                      {LOADING_BAR_PORTRAIT[d].x + 1, LOADING_BAR_PORTRAIT[d].y - 1});
            if (s.save(outDir + "/scene-loading-" + D + ".png")) ++made;
        }
    }
    std::printf("art: %d scene previews in %s\n", made, outDir.c_str());
    return made;
}

// Writes one sheet for each of the four ladies and returns how many were saved. The spa face, the
// makeup face and the figure are first composed on transparent canvases of their own, then laid
// side by side.
int writeCompositions(const std::string& a, const std::string& outDir) {
    const double fh = FACE_PICTURE.h;
    // Places by the lower-left corner of r at full size, so the canvases of the face need no
    // scaling. fh is the height used for the y flip on all of them.
    auto at = [&](cairo_t* cr, const std::string& f, const Rect& r) {
        place(cr, a + "/" + f, r.x, r.y, fh);
    };
    int made = 0;
    for (int l = 1; l <= 4; ++l) {
        const std::string n = std::to_string(l);
        const int pupils[4] = {1, 4, 2, 3};
        // The spa: the face as it arrives, with every treatment layer on it.
        Canvas spa(480, 640, false);
        at(spa.cr(), "spa/model/eyewhite.png", FACE_EYES);
        at(spa.cr(), "makeup/pupil/" + std::to_string(pupils[l - 1]) + ".png", FACE_EYES);
        at(spa.cr(), "spa/model/model-" + n + ".png", FACE_PICTURE);
        at(spa.cr(), "spa/model/blackeye_left.png", FACE_DARK_CIRCLE_LEFT);
        at(spa.cr(), "spa/model/blackeye_right.png", FACE_DARK_CIRCLE_RIGHT);
        at(spa.cr(), "spa/model/eyeline.png", FACE_EYELINE);
        at(spa.cr(), "makeup/eyebrow/" + std::to_string(ladies::ownEyebrow(l)) + ".png",
           FACE_EYEBROW);
        at(spa.cr(), "spa/model/spa-dirty.png", FACE_SKIN_AREA);
        at(spa.cr(), "spa/model/spa-acne.png", FACE_ACNE);
        at(spa.cr(), "spa/model/freckle.png", FACE_FRECKLES);
        at(spa.cr(), "spa/model/eyebrow" + n + ".png", FACE_STRAY_EYEBROW);
        at(spa.cr(), "spa/model/spa-towel.png", FACE_TOWEL);
        at(spa.cr(), "spa/model/spa-bra.png", FACE_BRA);
        if (l == 2) at(spa.cr(), "spa/model/spa-eyemask-left.png", FACE_EYEMASK_RIGHT);
        // Goes over the open eyes drawn earlier, so lady 3 shows how the closed pair covers them.
        if (l == 3) at(spa.cr(), "spa/model/closeeyes-" + n + ".png", FACE_EYES);
        if (l == 4) at(spa.cr(), "spa/model/spa-cleanser.png", FACE_SKIN_AREA);
        // The makeup layer: everything the makeup room paints or swaps, at face size.
        Canvas layer(480, 640, false);
        // Kept apart from the face because it's used twice: at full size on the makeup face and
        // shrunk on the figure. Both therefore show the same makeup.
        cairo_t* m = layer.cr();
        // The numbers are worked out from l so that the four sheets try different pictures: pupils
        // 6 to 9 here, and eyeshadows 3, 7, 11 and 15 below.
        at(m, "makeup/pupil/" + std::to_string(5 + l) + ".png", FACE_EYES);
        at(m, "makeup/blusher/normal/" + std::to_string(l * 3) + ".png", FACE_BLUSHER);
        at(m, "makeup/eyeshadow/" + std::to_string(l * 4 - 1) + ".png", FACE_EYESHADOW);
        at(m, "spa/model/eyeline.png", FACE_EYELINE);
        at(m, "makeup/eyeline/" + std::to_string(l * 4) + ".png", FACE_EYELINE);
        at(m, "spa/model/eyelash.png", FACE_EYELASH);
        at(m, "makeup/eyelash/" + std::to_string(l * 3 + 2) + ".png", FACE_EYELASH);
        at(m, "makeup/eyebrow/" + std::to_string(l + 4) + ".png", FACE_EYEBROW);
        // Odd ladies take a single lipstick and even ones a multiple: lady 3 gets single/7.png,
        // lady 2 multiple/5.png.
        at(m,
           "makeup/lipstick/normal/" + std::string(l % 2 ? "single/" : "multiple/") +
               std::to_string(l * 2 + 1) + ".png",
           FACE_LIPS);
        Canvas makeup(480, 640, false);
        // No pupils are drawn here, since the makeup layer brings them. They end up over the face
        // picture and not beneath it.
        at(makeup.cr(), "spa/model/eyewhite.png", FACE_EYES);
        at(makeup.cr(),
           "spa/model/" + std::string(l % 2 ? "model-" : "spa-skin-color-") + n + ".png",
           FACE_PICTURE);
        at(makeup.cr(), "spa/model/spa-bra.png", FACE_BRA);
        // Both canvases are 480 by 640, so the layer fits without an offset. It has to go on
        // before the hair, earrings and headwear, or the makeup would be painted over them.
        cairo_set_source_surface(makeup.cr(), layer.surface(), 0, 0);
        cairo_paint(makeup.cr());
        at(makeup.cr(), "makeup/hair/" + std::to_string(l * 7) + ".png", FACE_HAIR);
        at(makeup.cr(), "makeup/earrings/" + std::to_string(l * 3) + ".png", FACE_EARRINGS);
        at(makeup.cr(), "makeup/headwear/" + std::to_string(l * 3) + ".png", FACE_HEADWEAR);
        // The figure, dressed, with the makeup layer scaled 0.23 and turned 2 degrees on its face.
        Canvas fig(340, 660, false);
        cairo_t* f = fig.cr();
        const double H = FIGURE_PICTURE.h;
        auto put = [&](const std::string& file, const Rect& r) {
            place(f, a + "/" + file, r.x, r.y, H);
        };
        put("dress/model/model-" + n + ".png", FIGURE_PICTURE);
        put("dress/shoes/" + std::to_string(l * 2) + ".png", FIGURE_SHOES);
        // Ladies 1 and 3 wear a dress, 2 and 4 a bottom and a top. The top comes second so that it
        // overlaps the waist.
        if (l % 2) {
            put("dress/dress/" + std::to_string(l * 5) + ".png", FIGURE_DRESS);
        } else {
            put("dress/bottom/" + std::to_string(l * 4) + ".png", FIGURE_BOTTOM);
            put("dress/top/" + std::to_string(l * 5) + ".png", FIGURE_TOP);
        }
        put("dress/bracelet/" + n + ".png", FIGURE_BRACELET);
        if (l >= 3) put("dress/coat/" + std::to_string(l * 2) + ".png", FIGURE_COAT);
        put("dress/necklace/" + std::to_string(l * 2) + ".png", FIGURE_NECKLACE);
        // Drawn after the clothes and the coat, so that the fingers stay in front of the cloth.
        put("dress/model/finger-" + n + ".png", FIGURE_FINGERS);
        {
            // The centre of the layer, (240, 320), is brought onto the centre of the figure's
            // face, so turning and shrinking happen about that point. The hair must follow later
            // to fall over the edge of the makeup.
            const Point c = FIGURE_FACE_CENTER;
            cairo_save(f);
            cairo_translate(f, c.x, H - c.y);
            cairo_rotate(f, FIGURE_FACE_ROTATION * M_PI / 180);
            cairo_scale(f, FIGURE_FACE_SCALE, FIGURE_FACE_SCALE);
            cairo_set_source_surface(f, layer.surface(), -240, -320);
            cairo_paint(f);
            cairo_restore(f);
        }
        put("dress/hairs/" + std::to_string(l * 7) + ".png", FIGURE_HAIR);
        put("dress/earring/" + std::to_string(l * 3) + ".png", FIGURE_EARRING);
        if (l == 2)
            put("dress/cap/" + std::to_string(l * 3) + ".png", FIGURE_CAP);
        else
            put("dress/headwear/" + std::to_string(l * 3) + ".png", FIGURE_HEADWEAR);
        put("dress/bag/" + n + ".png", FIGURE_BAG);

        // The width is 1680: the spa face starts at 10, the makeup face at 500, the figure at 990
        // and the enlarged face at 1340, each about 10 from its neighbour.
        Canvas sheet(480 * 2 + 340 * 2 + 40, 700, true);
        cairo_t* s = sheet.cr();
        cairo_set_source_rgb(s, 0.85, 0.93, 0.9);
        cairo_paint(s);
        cairo_set_source_surface(s, spa.surface(), 10, 30);
        cairo_paint(s);
        cairo_set_source_surface(s, makeup.surface(), 500, 30);
        cairo_paint(s);
        cairo_save(s);
        // The 10 here and the 20 in the source offset add up to 30, the row on which the two faces
        // start as well.
        cairo_translate(s, 990, 10);
        cairo_scale(s, 1, 1);
        cairo_set_source_surface(s, fig.surface(), 0, 20);
        cairo_paint(s);
        cairo_restore(s);
        // The figure's face, four times larger, to check that the made-up face sits on it.
        cairo_save(s);
        cairo_translate(s, 1340, 20);
        cairo_scale(s, 3, 3);
        // Puts the centre of the face at (55, 90) of the window below, the middle of its width.
        // After scaling by 3 that is (1505, 290) on the sheet.
        cairo_set_source_surface(s, fig.surface(), -FIGURE_FACE_CENTER.x + 55,
                                 -(H - FIGURE_FACE_CENTER.y) + 90);
        // Filling a rectangle, where the other pictures are painted whole, crops the figure to its
        // head and shoulders region: 110 by 200 units, or 330 by 600 pixels on the sheet.
        cairo_rectangle(s, 0, 0, 110, 200);
        cairo_fill(s);
        cairo_restore(s);
        if (sheet.save(outDir + "/lady-" + n + ".png")) ++made;
    }
    std::printf("art: %d composed ladies in %s\n", made, outDir.c_str());
    return made;
}

}  // namespace art
