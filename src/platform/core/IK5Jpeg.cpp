// JPEG through libjpeg(-turbo). Errors leave libjpeg by longjmp to the function
// that set the jump; those functions keep no objects with destructors, and
// their callers own and release everything. libjpeg takes memory from the
// start, in jpeg_create_*: the jump is set before that.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// jpeglib.h first: its configuration decides which messages jerror.h names.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/core/IK5Codecs.h"
#include "platform/core/ImageLimits.h"

namespace platform::codecs {
namespace {

// More scans than any sane progressive file has; guards against files built to
// keep the decoder busy.
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool outOfMemory = false;  // the error was a shortage of memory
};

[[noreturn]] void Fail(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// libjpeg goes on past data it lacks or cannot read, filling in grey, and
// only warns. Such a picture is refused: a grey band is worse than a tile
// cell left white or the previous picture kept. Refused are the warnings of
// lost data: the file ends early (also when only its end marker is
// missing), a marker cuts the coded data short (a cut file closed by an end
// marker), a restart interval is skipped, and a code no table holds. Other
// warnings leave every pixel decoded and are accepted: stray bytes before a
// marker (some cameras write them), unknown JFIF or Adobe versions, odd scan
// parameters, a damaged colour profile.
bool LosesData(int msgCode) {
  switch (msgCode) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
#if JPEG_LIB_VERSION >= 70 || defined(D_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
      return true;
    default:
      return false;
  }
}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && LosesData(cinfo->err->msg_code)) Fail(cinfo);
}

void SilentOutput(j_common_ptr) {}

// The memory manager's error when malloc refused it (its cases 0, 2 and 4);
// its other cases are requests larger than it serves, limits.
bool OutOfMemory(const jpeg_error_mgr& err) {
  if (err.msg_code != JERR_OUT_OF_MEMORY) return false;
  const int which = err.msg_parm.i[0];
  return which == 0 || which == 2 || which == 4;
}

[[noreturn]] void FailForMemory(j_common_ptr cinfo) {
  reinterpret_cast<ErrorManager*>(cinfo->err)->outOfMemory = true;
  Fail(cinfo);
}

void InstallErrorManager(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = [](j_common_ptr cinfo) {
    if (OutOfMemory(*cinfo->err)) FailForMemory(cinfo);
    Fail(cinfo);
  };
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = SilentOutput;
}

}  // namespace
}  // namespace platform::codecs

// A file of several scans (progressive ones) is decoded through all of its
// coefficients held at once, in libjpeg's whole-image arrays. They are laid
// out here in memory the target keeps (a worker's, from one picture to the
// next) rather than in memory libjpeg takes from malloc and gives back for
// each picture: a thread decoding picture after picture would fault in
// every page of them again each time. The arrays keep libjpeg's own rules
// of access: rows written in order, zeroed as they are first reached.
// libjpeg names an array by pointer only; what it is is ours to say.
struct jvirt_barray_control {
  JDIMENSION rows = 0;
  JDIMENSION blocksPerRow = 0;
  JDIMENSION maxAccess = 0;
  JDIMENSION firstUndefined = 0;  // rows below it were written
  boolean preZero = FALSE;
  JBLOCKARRAY rowPointers = nullptr;  // once realized
  jvirt_barray_control* next = nullptr;
};

namespace platform::codecs {
namespace {

constexpr std::size_t kArrayAlign = 64;

std::size_t AlignUp(std::size_t n) { return (n + kArrayAlign - 1) & ~(kArrayAlign - 1); }
JDIMENSION RoundUp(JDIMENSION n, int multiple) {
  const auto m = static_cast<JDIMENSION>(multiple);
  return (n + m - 1) / m * m;
}
// The bytes of one array: its row pointers, then its rows of blocks.
std::size_t ArrayBytes(JDIMENSION rows, JDIMENSION blocksPerRow) {
  return AlignUp(rows * sizeof(JBLOCKROW)) + static_cast<std::size_t>(rows) * blocksPerRow * sizeof(JBLOCK);
}

struct DecodeState {
  PixelTarget* target = nullptr;
  Checkpoint* checkpoint = nullptr;
  std::vector<BYTE> cmykRow;
  jvirt_barray_control* arrays = nullptr;  // in the order asked for
  void (*libraryRealize)(j_common_ptr) = nullptr;
};

DecodeState& StateOf(j_common_ptr cinfo) { return *static_cast<DecodeState*>(cinfo->client_data); }

// Checks the scans, the stop and the idle work; libjpeg calls it as it
// reads the scans of a file ahead of its first row, and row by row.
void Monitor(j_common_ptr cinfo) {
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
    Fail(cinfo);
  if (cinfo->client_data && !Pass(StateOf(cinfo).checkpoint)) Fail(cinfo);
}

jvirt_barray_ptr RequestArray(j_common_ptr cinfo, int pool, boolean preZero, JDIMENSION blocksPerRow,
                              JDIMENSION rows, JDIMENSION maxAccess) {
  if (pool != JPOOL_IMAGE) Fail(cinfo);
  void* memory = (*cinfo->mem->alloc_small)(cinfo, pool, sizeof(jvirt_barray_control));
  auto* array = new (memory) jvirt_barray_control;
  array->rows = rows;
  array->blocksPerRow = blocksPerRow;
  array->maxAccess = maxAccess;
  array->preZero = preZero;
  jvirt_barray_control** last = &StateOf(cinfo).arrays;
  while (*last) last = &(*last)->next;
  *last = array;
  return array;
}

void RealizeArrays(j_common_ptr cinfo) {
  DecodeState& state = StateOf(cinfo);
  // Arrays of samples, which a decode into 24-bit colour never asks for.
  state.libraryRealize(cinfo);
  std::size_t bytes = 0;
  for (const jvirt_barray_control* a = state.arrays; a; a = a->next) bytes += ArrayBytes(a->rows, a->blocksPerRow);
  if (bytes == 0) return;
  BYTE* memory = nullptr;
  try {
    memory = state.target->DecoderMemory(bytes + kArrayAlign);
  } catch (const std::bad_alloc&) {
    memory = nullptr;
  }
  if (!memory) FailForMemory(cinfo);
  BYTE* at = memory + (AlignUp(reinterpret_cast<std::uintptr_t>(memory)) - reinterpret_cast<std::uintptr_t>(memory));
  for (jvirt_barray_control* a = state.arrays; a; a = a->next) {
    a->rowPointers = reinterpret_cast<JBLOCKARRAY>(at);
    BYTE* blocks = at + AlignUp(a->rows * sizeof(JBLOCKROW));
    const std::size_t rowBytes = static_cast<std::size_t>(a->blocksPerRow) * sizeof(JBLOCK);
    for (JDIMENSION r = 0; r < a->rows; ++r) a->rowPointers[r] = reinterpret_cast<JBLOCKROW>(blocks + rowBytes * r);
    a->firstUndefined = 0;
    at += ArrayBytes(a->rows, a->blocksPerRow);
  }
}

JBLOCKARRAY AccessArray(j_common_ptr cinfo, jvirt_barray_ptr a, JDIMENSION start, JDIMENSION count,
                        boolean writable) {
  const JDIMENSION end = start + count;
  if (end > a->rows || count > a->maxAccess || !a->rowPointers) Fail(cinfo);
  if (a->firstUndefined < end) {
    JDIMENSION undefined = a->firstUndefined;
    if (undefined < start) {
      // A writer may not skip rows; a reader may look ahead.
      if (writable) Fail(cinfo);
      undefined = start;
    }
    if (writable) a->firstUndefined = end;
    if (a->preZero) {
      for (JDIMENSION r = undefined; r < end; ++r)
        std::memset(a->rowPointers[r], 0, static_cast<std::size_t>(a->blocksPerRow) * sizeof(JBLOCK));
    } else if (!writable) {
      Fail(cinfo);
    }
  }
  return a->rowPointers + start;
}

// The arrays of coefficients a decode of several scans holds, one per
// component, as the coefficient controller asks for them.
std::size_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
  if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components) return 0;
  std::size_t bytes = kArrayAlign;
  for (int c = 0; c < cinfo.num_components; ++c) {
    const jpeg_component_info& comp = cinfo.comp_info[c];
    bytes += ArrayBytes(RoundUp(comp.height_in_blocks, comp.v_samp_factor),
                        RoundUp(comp.width_in_blocks, comp.h_samp_factor));
  }
  return bytes;
}

// Whether `left` bytes, all that follows the header of the first scan, can
// hold that scan. Huffman coding spends at least one bit on each block of
// each component in a scan that starts with the DC coefficients (a
// sequential scan, or the DC pass that opens a progressive file); blocks
// padding out an interleaved scan's MCUs only add to that. A file shorter
// than this cannot hold the picture its frame declares, and is refused
// before memory for that picture is asked for. Arithmetic coding can spend
// far less than a bit on a block, as can a progressive file that opens with
// AC coefficients (run lengths of empty blocks): no bound there.
bool HoldsFirstScan(const jpeg_decompress_struct& cinfo, std::uint64_t left) {
  if (cinfo.arith_code || (cinfo.progressive_mode && cinfo.Ss != 0)) return true;
  std::uint64_t blocks = 0;
  for (int i = 0; i < cinfo.comps_in_scan; ++i) {
    const jpeg_component_info& comp = *cinfo.cur_comp_info[i];
    blocks += static_cast<std::uint64_t>(comp.width_in_blocks) * comp.height_in_blocks;
  }
  return blocks <= left * 8;
}

// What decoding the picture whose header cinfo has read takes.
void Needs(const jpeg_decompress_struct& cinfo, PictureHeader& header) {
  header.width = static_cast<int>(cinfo.image_width);
  header.height = static_cast<int>(cinfo.image_height);
  // The decoder's rows: a few of every component for the upsampling and
  // the colour conversion, and a CMYK row.
  header.decodeBytes = 32 * 4 * static_cast<std::size_t>(cinfo.image_width);
  header.decodeKeptBytes = CoefficientBytes(cinfo);
}

BYTE CmykToChannel(int ink, int black, bool inverted) {
  // Adobe writers store the inks inverted.
  if (!inverted) {
    ink = 255 - ink;
    black = 255 - black;
  }
  return static_cast<BYTE>((ink * black + 127) / 255);
}

// The objects, behind a jump of their own.
bool CreateDecompress(jpeg_decompress_struct* cinfo, ErrorManager* err) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  return true;
}

bool CreateCompress(jpeg_compress_struct* cinfo, ErrorManager* err) {
  if (setjmp(err->jump)) return false;
  jpeg_create_compress(cinfo);
  return true;
}

bool RunDecode(jpeg_decompress_struct* cinfo, ErrorManager* err, DecodeState* state, const BYTE* data,
               std::size_t fileBytes) {
  if (setjmp(err->jump)) return false;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(fileBytes));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!SaneImageSize(cinfo->image_width, cinfo->image_height)) return false;
  if (!HoldsFirstScan(*cinfo, cinfo->src->bytes_in_buffer)) return false;
  bool cmyk = false;
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      cinfo->out_color_space = JCS_EXT_BGR;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo->out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      return false;
  }
  // The rows, before the scans of a progressive file are read.
  PictureHeader header;
  Needs(*cinfo, header);
  header.fileBytes = fileBytes;
  BYTE* pixels = state->target->Rows(header);
  if (!pixels) return false;
  jpeg_start_decompress(cinfo);
  const int width = static_cast<int>(cinfo->output_width);
  const int height = static_cast<int>(cinfo->output_height);
  if (width != header.width || height != header.height) return false;
  if (cinfo->output_components != (cmyk ? 4 : 3)) return false;
  if (cmyk) state->cmykRow.resize(static_cast<std::size_t>(width) * 4);
  const std::size_t stride = StrideOf(width);
  const bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    // A large picture takes a while: the checkpoint is passed every row.
    if (!Pass(state->checkpoint)) return false;
    // Scanlines come from the top; buffer rows count from the bottom.
    const int line = static_cast<int>(cinfo->output_scanline);
    BYTE* row = pixels + stride * static_cast<std::size_t>(height - 1 - line);
    JSAMPROW target = cmyk ? state->cmykRow.data() : row;
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return false;
    if (cmyk) {
      const BYTE* s = state->cmykRow.data();
      for (int x = 0; x < width; ++x, s += 4) {
        row[3 * x] = CmykToChannel(s[2], s[3], inverted);
        row[3 * x + 1] = CmykToChannel(s[1], s[3], inverted);
        row[3 * x + 2] = CmykToChannel(s[0], s[3], inverted);
      }
    }
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

bool RunEncode(jpeg_compress_struct* cinfo, ErrorManager* err, std::FILE* out, int width, int height,
               const BYTE* pixels, bool progressive, int quality, Checkpoint* checkpoint) {
  if (setjmp(err->jump)) return false;
  jpeg_stdio_dest(cinfo, out);
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality < 0 ? 0 : (quality > 100 ? 100 : quality), TRUE);
  // Full-resolution chroma for the high qualities (print sheets), 4:2:0 below.
  if (quality >= 90) {
    cinfo->comp_info[0].h_samp_factor = 1;
    cinfo->comp_info[0].v_samp_factor = 1;
  }
  if (progressive) jpeg_simple_progression(cinfo);
  jpeg_start_compress(cinfo, TRUE);
  const std::size_t stride = StrideOf(width);
  while (cinfo->next_scanline < cinfo->image_height) {
    // A large sheet takes seconds on one thread: the checkpoint is passed
    // every row (the caller drops the partial file).
    if (!Pass(checkpoint)) {
      jpeg_abort_compress(cinfo);
      return false;
    }
    const int line = static_cast<int>(cinfo->next_scanline);
    JSAMPROW row = const_cast<BYTE*>(pixels + stride * static_cast<std::size_t>(height - 1 - line));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint) {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  InstallErrorManager(err);
  cinfo.err = &err.pub;
  DecodeState state;
  state.target = &target;
  state.checkpoint = checkpoint;
  // Kept by jpeg_create_decompress.
  cinfo.client_data = &state;
  // Whatever leaves, what libjpeg holds is released (nothing, when it
  // could not even be created).
  struct Destroy {
    jpeg_decompress_struct* cinfo;
    ~Destroy() { jpeg_destroy_decompress(cinfo); }
  } destroy{&cinfo};
  jpeg_progress_mgr progress{};
  bool ok = CreateDecompress(&cinfo, &err);
  if (ok) {
    // The coefficients of several scans in the target's memory.
    state.libraryRealize = cinfo.mem->realize_virt_arrays;
    cinfo.mem->request_virt_barray = RequestArray;
    cinfo.mem->realize_virt_arrays = RealizeArrays;
    cinfo.mem->access_virt_barray = AccessArray;
    progress.progress_monitor = Monitor;
    cinfo.progress = &progress;
    // The target's std::bad_alloc leaves from here, never from inside libjpeg.
    ok = RunDecode(&cinfo, &err, &state, data, size);
  }
  if (!ok && err.outOfMemory) throw std::bad_alloc();
  return ok;
}

namespace {

// What jpeg_read_header learns of the file, before anything is decoded.
bool RunPeek(jpeg_decompress_struct* cinfo, ErrorManager* err, std::FILE* in, std::uint64_t fileBytes,
             PictureHeader* header) {
  if (setjmp(err->jump)) return false;
  jpeg_stdio_src(cinfo, in);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!SaneImageSize(cinfo->image_width, cinfo->image_height)) return false;
  // The stream was read from the file's start: what it has taken, less what
  // libjpeg holds unread, lies before the first scan's data.
  const off_t taken = ::ftello(in);
  if (taken < 0) return false;
  const std::uint64_t used = static_cast<std::uint64_t>(taken) - cinfo->src->bytes_in_buffer;
  if (used > fileBytes || !HoldsFirstScan(*cinfo, fileBytes - used)) return false;
  Needs(*cinfo, *header);
  return true;
}

}  // namespace

bool PeekJpeg(int fd, PictureHeader& header) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  std::FILE* in = OpenStream(fd, "rb");
  if (!in) return false;
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  InstallErrorManager(err);
  cinfo.err = &err.pub;
  const bool ok = CreateDecompress(&cinfo, &err) &&
                  RunPeek(&cinfo, &err, in, static_cast<std::uint64_t>(st.st_size), &header);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(in);
  return ok;
}

bool EncodeJpeg(int fd, const PackedBitmap& bitmap, bool progressive, int quality) {
  return EncodeJpegRows(fd, bitmap.Width(), bitmap.Height(), bitmap.Pixels(), progressive, quality);
}

bool EncodeJpegRows(int fd, int width, int height, const BYTE* rows, bool progressive, int quality,
                    Checkpoint* checkpoint) {
  std::FILE* out = OpenStream(fd);
  if (!out) {
    // The stream's own memory.
    if (errno == ENOMEM) throw std::bad_alloc();
    return false;
  }
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  InstallErrorManager(err);
  cinfo.err = &err.pub;
  const bool ok = CreateCompress(&cinfo, &err) &&
                  RunEncode(&cinfo, &err, out, width, height, rows, progressive, quality, checkpoint);
  jpeg_destroy_compress(&cinfo);
  const bool closed = CloseStream(out);
  // Raised once libjpeg has let go of everything.
  if (!ok && err.outOfMemory) throw std::bad_alloc();
  return closed && ok;
}

}  // namespace platform::codecs
