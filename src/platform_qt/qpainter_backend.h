// The painting backend of the drawing-primitive library: every primitive
// mapped through the library's frame and painted onto an image (or, through
// a QPainter, any paint device), in copy or XOR mode.
#pragma once
#include <QColor>
#include <QRect>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_library.h"

#include <QPointF>

class QImage;
class QPainter;
class QPaintDevice;

// Windows colour value (red in the low byte) to a Qt colour and back.
QColor ColorFromWin(int32_t colour);
int32_t WinFromColor(const QColor& colour);

class QPainterBackend final : public DrawDevice {
 public:
  enum class Mode { Copy, Xor };

  QPainterBackend();
  ~QPainterBackend() override;
  QPainterBackend(const QPainterBackend&) = delete;
  QPainterBackend& operator=(const QPainterBackend&) = delete;

  // The device painted on; nullptr paints nothing. With xorBase the target is
  // an overlay shown XOR-ed over that image: copy-mode strokes and set pixels
  // then store colour XOR base, so the composition shows the colour itself.
  void SetTarget(QPaintDevice* target, const QImage* xorBase = nullptr);
  QPaintDevice* Target() const { return target_; }
  void SetMode(Mode mode);
  Mode CurrentMode() const { return mode_; }
  // Finishes the open painter, the pending pixels and the waiting strokes;
  // call before the target is read, shown or painted by anyone else.
  void End();

  // With batching on, the strokes and pixels for an image wait in a list
  // until the next End(), text, fill, or change of target, mode or frame.
  // Once the list is long enough to be worth it, the image is cut into bands
  // of rows and up to BandThreads() threads paint one band each, following
  // the list while it is still being recorded; a flush waits for them. Each
  // pixel sees the strokes in the order they were asked for, so the picture
  // is the one painting them at once would give.
  void SetBatching(bool on);
  // Pixels per 1/100 mm of paper: when set, cTextOutFix measures its height
  // on it instead of the caller's screen scale (a printer's fixed texts).
  float paperTextScale = 0;
  bool Batching() const { return batching_; }
  // Band threads (1: the calling thread alone); the default is the cores
  // the process may run on (its affinity), from four cores on less the
  // recording thread's, at most eight.
  void SetBandThreads(int threads);
  int BandThreads() const { return bandThreads_; }
  static int DefaultBandThreads();
  // True when, with `bands` band threads asked for, the recording thread
  // paints a list's last band itself once the list is recorded, and threads
  // follow the list for the others only: where the bands and the recording
  // thread together would be more threads than the process has cores.
  static bool RecorderPaintsBand(int bands);
  // Paints inside this rectangle of pixels only, besides the frame; an empty
  // rectangle lifts the limit.
  void SetClip(const QRect& clip);
  // The pixel boxes the strokes, marks and pixels painted at once since the
  // last call have reached (a screen update needs no more); a stroke through
  // the painter or a flush of waiting strokes reports the whole target.
  std::vector<QRect> TakeTouched();
  // Fills the whole target image with one colour (0xffRRGGBB), whatever the
  // mode, the clip and the frame; with batching on it waits in the list like a
  // stroke, so each band fills its own rows.
  void FillImage(uint32_t rgb);

  void WinLongLineVE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                     int16_t pattern, int16_t width) override;
  void WinLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void WinLongLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t colour,
                         int16_t pattern, int16_t width) override;
  void FillPolyPolygon(const CurvePoint* points, const int32_t* counts, int32_t rings, int32_t colour) override;
  void WinLongPolylineVE(const CurvePoint* points, int32_t count, int32_t colour, int32_t evenColour,
                         int16_t pattern, int16_t width) override;
  void WinLongArcVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float a, float b,
                    int16_t pattern, int16_t width) override;
  void WinLongCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour) override;
  void WinLongEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void WinLongCircleVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float fx, float fy,
                       int16_t pattern, int16_t width) override;
  void WinLongRectVE(int32_t x, int32_t y, int32_t a, int32_t b, float da, float db, int32_t colour,
                     int16_t pattern, int16_t width) override;
  void WinLongRectText(int32_t x, int32_t y, int32_t w, int32_t h, float angle, int16_t mirror,
                       int32_t colour, int16_t pattern, int16_t width) override;
  void DrawVarPointVE(int32_t x, int32_t y, int32_t colour, int16_t size) override;
  void DrawArrow(int32_t x, int32_t y, int32_t width, int32_t length, int32_t direction,
                 int32_t colour) override;
  void cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement, const std::string& text,
                int32_t length, const std::string& font) override;
  void cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                   const std::string& text, int32_t length, const std::string& font,
                   float scale) override;
  void GetTextSize(int32_t height, const std::string& text, int32_t length,
                   const std::string& font, int32_t& w, int32_t& h) override;
  void cRasterZeichnen(int32_t x0, int32_t y0, int32_t step, int32_t reserved,
                       int16_t tall) override;
  void SetPixel(int32_t px, int32_t py, int32_t colour) override;
  void SetPixelRow(int32_t fromPx, int32_t toPx, int32_t py, int32_t colour) override;
  void SetPixelBlock(int32_t fromPx, int32_t toPx, int32_t fromPy, int32_t toPy, int32_t colour) override;

 private:
  struct Shape;
  struct TextItem;
  struct TextSizes;
  struct Raster;
  struct Op;
  struct Band;
  struct BandCrew;
  // True when this call is to wait in the list.
  bool Defer() const { return batching_ && targetImage_ && !band_; }
  // Appends a stroke touching rows top..bottom and columns left..right
  // (pixels, both inside); one wholly off the frame is dropped.
  void Record(const Op& op, double left, double top, double right, double bottom);
  // The same for a shape within `reach` (1/100 mm) of the point (x, y).
  // Records a line, taking the waiting pixel block along (op is changed).
  void RecordLine(Op& op, double left, double top, double right, double bottom);
  void RecordAround(const Op& op, int32_t x, int32_t y, double reach, int16_t width);
  // Makes room for `values` more polyline point values and `texts` more
  // texts while the bands follow the list: whatever would finish the list
  // does so first, so they stay with the entry recorded after them.
  void MakeRoomForPoints(size_t values, size_t texts = 0);
  // A filled triangle of pixel corners (x, y pairs) that the image writer
  // takes: recorded with its corners, or painted at once.
  void RecordTriangle(const int32_t* xy, int32_t colour);
  void FillTriangle(const int32_t* xy, int32_t colour);
  void FlushOps();
  void Replay(const Op& op);
  // A band's solid polyline (points p) that lies inside its rows with the
  // pen, painted at once; false when it is not such a polyline.
  bool PaintSolidPolylineInside(const Op& op, const int32_t* p);
  // Records the waiting pixel block as a list entry of its own.
  void EmitWaitingBlock();
  // Starts the band threads on the waiting strokes; hands them the strokes
  // recorded since; waits for them to finish the list.
  void StartBands();
  // The target image's pixels as one band of all its rows.
  Band WholeImage();
  void PublishOps(bool last);
  void FinishBands();
  // The solo painter set up to replay the list on this thread over the rows
  // top..bottom, under the list's frame (which it leaves set).
  QPainterBackend& SoloOn(int top, int bottom);
  // The recording thread's own band of the list, painted; the milliseconds
  // it took.
  double PaintOwnBand();
  QPainter* Painter();
  void EndPainter();
  // The image writer for a stroke (setPixel: for a set pixel, which ignores
  // the drawing mode); ends the painter first.
  Raster RasterFor(bool setPixel);
  void StrokePath(const std::vector<QPointF>& points, int32_t colour, int16_t pattern,
                  int16_t width);
  // holding: a box (x0, y0, x1, y1) known to hold every point, when the
  // caller has one; nullptr: the points' own box.
  void StrokePath(const QPointF* points, size_t count, int32_t colour, int16_t pattern, int16_t width,
                  const double* holding = nullptr);
  void StrokeParallelogram(int32_t x, int32_t y, double ax, double ay, double bx, double by, int32_t colour,
                           int16_t pattern, int16_t width);
  void Emit(const Shape& shape);
  void DrawShape(QPainter& painter, const Shape& shape);
  void EmitOverXorBase(const Shape& shape);
  void FlushPixels();
  void Text(int32_t x, int32_t y, int32_t height, int32_t escapement, const std::string& text,
            int32_t length, const std::string& font, double scale);
  // A band's (or the solo painter's) text: a QPainter on its own rows only,
  // kept open for the rest of the list.
  void PaintBandText(const TextItem& item);
  // Advance and height of the first `length` characters of the text at the
  // reference size, measured once.
  static constexpr int kReferenceTextPixels = 200;
  std::pair<double, double> ReferenceSize(const std::string& font, const std::string& text, int32_t length);
  void EndBandText();

  QPaintDevice* target_ = nullptr;
  QImage* targetImage_ = nullptr;
  const QImage* xorBase_ = nullptr;
  Mode mode_ = Mode::Copy;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Shape> shape_;  // reused by the strokes, so they allocate once
  std::vector<QPointF> line_;
  std::vector<QPointF> arc_;  // the corners of the last arc, circle or ellipse
  // The image writer of the last stroke, while target, mode and frame size
  // stay; End() drops it.
  std::unique_ptr<Raster> raster_;
  bool rasterValid_ = false;
  bool rasterSetPixel_ = false;
  int32_t rasterFrameW_ = 0, rasterFrameH_ = 0;
  struct PendingPixel {
    int32_t x, y;
    uint32_t rgb;
  };
  std::vector<PendingPixel> pixels_;
  // The waiting strokes, the frame they were asked under, and the painters
  // of the bands.
  bool batching_ = false;
  int bandThreads_ = 1;
  std::vector<Op> ops_;
  // The pixel points of the waiting polylines (x, y pairs; an entry names
  // its first pair and count); like ops_, read in place by the bands.
  std::vector<int32_t> polyPoints_;
  const int32_t* polyData_ = nullptr;  // a band's (or the solo painter's) view of them
  // The waiting texts; like ops_, read in place by the bands.
  std::vector<TextItem> texts_;
  const TextItem* textData_ = nullptr;  // a band's (or the solo painter's) view of them
  // A band's rows as an image of their own and the painter on it, while a
  // list with texts is painted.
  std::unique_ptr<QImage> bandRows_;
  std::unique_ptr<QPainter> bandPainter_;
  // What that painter holds for the texts (font, descent, colour), kept
  // while one text after the other wants the same.
  struct BandTextState;
  std::unique_ptr<BandTextState> bandText_;
  // Text measures already taken (GetTextSize).
  std::unique_ptr<TextSizes> textSizes_;
  // A pixel block (a point marker, as a rule) asked for with batching on,
  // held back for the stroke after it: a line takes it into its own entry,
  // which spares a list entry per element; anything else finds it recorded
  // before itself. Kept with the frame it was asked under.
  bool blockWaiting_ = false;
  int32_t block_[5] = {};  // columns, rows (both inside), colour
  DrawFrameMapping blockFrame_{};
  DrawFrameMapping opsFrame_;
  size_t opsRoom_ = size_t{1} << 16;  // the list's room while bands follow it
  std::unique_ptr<BandCrew> crew_;    // the band threads, kept between frames
  bool bandsRunning_ = false;         // the crew is following ops_
  size_t opsHanded_ = 0;              // ops_ handed to the crew so far
  // The list's last band when this thread paints it (top > bottom: it does
  // not), the frame's rows the bands share, and the part of them the own
  // band gets, moved after every list so that it ends with the threads.
  int ownTop_ = 0, ownBottom_ = -1;
  int sharedRows_ = 0;
  double ownShare_ = 0;
  std::unique_ptr<QPainterBackend> solo_;  // paints a short list on the calling thread
  std::unique_ptr<Band> band_;  // set on a band's painter only
  std::unique_ptr<Raster> bandRaster_[2];  // its image writers, while band_ says they hold
  QRect clip_;                  // the painter's own limit; empty: none
  std::vector<QRect> touched_;
  bool touchedAll_ = false;
  void Touch(const QRect& r);
  // The frame's clip within the painter's own limit.
  QRect Clip() const;
};
