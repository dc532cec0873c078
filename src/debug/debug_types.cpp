#include "debug/debug_types.h"

#include "debug/log/log_tracer_detect.h"
#include "debug/report/custom_log_meta_view.h"
#include "debug/report/custom_log_view.h"
#include "debug/report/error_line.h"
#include "engine/data/record.h"

namespace ember {

void RegisterDebugTypes(TypeRegistry& types) {
  types.Add<LogTracerDetect>();
  types.Add<CustomLogMetaView, CustomLogView, ErrorLocal, ErrorMetaLocal>();
}

}  // namespace ember
