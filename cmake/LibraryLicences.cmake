# The outside libraries the engine may link, by link name (the file name without "lib" and
# ".so", as the linker is given it): the line the library notice (error 100000, "/info") shows
# for it, the library's name and its licence. Link names that share a line are shown once. A
# library the engine links and this table lacks stops the configuration (LibraryNotice.cmake),
# so the notice cannot leave one out. The lines may not hold "%", quotes or backslashes, and the
# whole notice must fit the 1023 bytes of the engine's text buffer, so keep them short.

set(KV_NOTICE_GLIBC "GNU C Library, with iconv - GNU LGPL 2.1 or later")
set(KV_NOTICE_GCC "GCC runtime (libstdc++, libgcc) - GNU GPL 3 with the GCC Runtime Library Exception")
set(KV_NOTICE_X11 "libX11, libXext - MIT License")
set(KV_NOTICE_FFMPEG "FFmpeg (libavformat, libavcodec, libavutil, libswscale, libswresample) - GNU LGPL 2.1 or later")
set(KV_NOTICE_GLIB "GLib (libglib, libgobject, libgio) - GNU LGPL 2.1 or later")

set(KV_NOTICE_c ${KV_NOTICE_GLIBC})
set(KV_NOTICE_m ${KV_NOTICE_GLIBC})
set(KV_NOTICE_dl ${KV_NOTICE_GLIBC})
set(KV_NOTICE_pthread ${KV_NOTICE_GLIBC})
set(KV_NOTICE_rt ${KV_NOTICE_GLIBC})
set(KV_NOTICE_stdc++ ${KV_NOTICE_GCC})
set(KV_NOTICE_gcc ${KV_NOTICE_GCC})
set(KV_NOTICE_gcc_s ${KV_NOTICE_GCC})
set(KV_NOTICE_X11 ${KV_NOTICE_X11})
set(KV_NOTICE_Xext ${KV_NOTICE_X11})
set(KV_NOTICE_avformat ${KV_NOTICE_FFMPEG})
set(KV_NOTICE_avcodec ${KV_NOTICE_FFMPEG})
set(KV_NOTICE_avutil ${KV_NOTICE_FFMPEG})
set(KV_NOTICE_swscale ${KV_NOTICE_FFMPEG})
set(KV_NOTICE_swresample ${KV_NOTICE_FFMPEG})
set(KV_NOTICE_glib-2.0 ${KV_NOTICE_GLIB})
set(KV_NOTICE_gobject-2.0 ${KV_NOTICE_GLIB})
set(KV_NOTICE_gio-2.0 ${KV_NOTICE_GLIB})
set(KV_NOTICE_SDL2 "SDL2 - zlib License")
set(KV_NOTICE_z "zlib - zlib License")
set(KV_NOTICE_deflate "libdeflate - MIT License")
set(KV_NOTICE_png16 "libpng - PNG Reference Library License version 2")
set(KV_NOTICE_jpeg "libjpeg-turbo - IJG License, BSD 3-Clause License, zlib License")
set(KV_NOTICE_vorbisfile "libogg, libvorbis, libvorbisfile (Xiph.Org) - BSD 3-Clause License")
set(KV_NOTICE_sndfile "libsndfile - GNU LGPL 2.1 or later")
set(KV_NOTICE_freetype "FreeType - FreeType License")
set(KV_NOTICE_fontconfig "Fontconfig - MIT License")
set(KV_NOTICE_EGL "libglvnd (libEGL) - MIT License")
