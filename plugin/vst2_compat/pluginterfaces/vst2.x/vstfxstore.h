// Minimal declarations of the FXB "bank" layout, written from the public
// description of the VST2 preset-bank format. JUCE's VST3 wrapper reads and
// writes this layout when it stores a VST2-compatible state chunk; nothing
// else of the old SDK is needed. The wrapper includes this file inside its
// own namespace, so it must stay free of includes.
#pragma once

// A bank chunk: 'CcnK' header, 'FBCh' magic, then an opaque chunk whose size
// precedes it. All integers are stored big-endian by the writer.
struct fxBank
{
    int chunkMagic;   // 'CcnK'
    int byteSize;     // size of the rest of the bank
    int fxMagic;      // 'FBCh' for an opaque chunk
    int version;      // 1 or 2
    int fxID;         // the plug-in's unique id
    int fxVersion;    // the plug-in's version
    int numPrograms;
    char future[128];

    union
    {
        struct
        {
            int size;   // size of the chunk that follows
            char chunk[8];       // the chunk starts here (variable length)
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "bank fields are 32-bit");
static_assert (sizeof (fxBank) >= 160, "the bank header is 160 bytes before the chunk");
