// VELGLB, the one global parameter record of the library. Each subsystem owns
// the fields it sets, declared in the header next to the code that sets them;
// the record is their combination. It holds zero bytes until the first level
// check installs the level-0 defaults.
#pragma once

#include "axes/axes_fields.h"
#include "axes/axis_settings.h"
#include "axes/legend.h"
#include "contour/contour_settings.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/defaults.h"
#include "control/device.h"
#include "control/level.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/clip_window.h"
#include "draw/figure_settings.h"
#include "draw/hatch.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw/transform.h"
#include "graf3d/graf3d_fields.h"
#include "graf3d/graf3d_settings.h"
#include "maps/map_fields.h"
#include "maps/map_settings.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
#include "output/format_options.h"
#include "output/record_buffer.h"
#include "output/svg.h"
#include "plots/attributes.h"
#include "plots/chart_settings.h"
#include "plots/curve_fields.h"
#include "raster/image_settings.h"
#include "raster/raster_fields.h"
#include "text/text_fields.h"
#include "text/symbols.h"
#include "text/text_settings.h"
#include "widgets/dialog_fields.h"

namespace vel {

// VelGlobal has no members of its own, since every field is inherited. A name must be unique
// across all the bases, or an access such as VELGLB.warningUnit becomes ambiguous and stops
// compiling. Code reaches fields through the one object whichever base declares them: QQERRFIL
// reads applicationMode, errorDeviceMode, level and plotUnit side by side. A new subsystem joins
// by adding its fields struct to this list and including its header above.
struct VelGlobal : LevelFields,
                   WarningFields,
                   DeviceFields,
                   PageFields,
                   PlotFields,
                   DefaultFields,
                   FormatOptionFields,
                   RecordBufferFields,
                   DriverStartFields,
                   DispatcherFields,
                   ClipWindowFields,
                   PolylineFields,
                   LineStyleFields,
                   ShieldFields,
                   FigureSettingFields,
                   AreaFields,
                   HatchFields,
                   UserTransformFields,
                   Graf3DFields,
                   CurveFields,
                   TextFields,
                   AxisFields,
                   RasterFields,
                   MapFields,
                   ColourTableFields,
                   ColourFields,
                   PatternFields,
                   AttributeFields,
                   TextSettingFields,
                   SymbolFields,
                   AxisSettingFields,
                   LegendFields,
                   ChartSettingFields,
                   ImageSettingFields,
                   ContourSettingFields,
                   Graf3dSettingFields,
                   MapSettingFields,
                   SvgFields,
                   DialogFields {};

// Including this header is all a file needs to share state. Settings stored by one call reach
// later calls only through this object: ERRDEV, ERRFIL and ERRMOD store what QQERRFIL and prepare
// read afterwards, and QQERRFIL records here whether the error file is open.
extern VelGlobal VELGLB;

}  // namespace vel
