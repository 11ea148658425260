/* Sections of tethra.exe. Each PE section costs at least one 512-byte block
   of the file, so read-only data shares the code's section, as the usual
   .text/.rdata split would give nothing here but a padded block. The
   headers, alignments and data directories are still ld's own.

   - .pdata stays a section of its own: ld takes the exception directory
     from the section of that name, whole, and sorts its entries.
   - .idata likewise: ld takes the import directory from it. The few
     initialised variables live there too, since both are written at load
     or run time and a .data section for a handful of bytes would be one
     more block.
   - .bss holds no file bytes.
   - .reloc is ld's own base relocation table, which lets the loader move
     the image (ASLR). */
SECTIONS
{
  . = SIZEOF_HEADERS;
  . = ALIGN(__section_alignment__);
  .text __image_base__ + __section_alignment__ :
  {
    *(.text) *(SORT(.text$*)) *(.text.*)
    *(.rdata) *(SORT(.rdata$*))
    KEEP (*(.xdata*))
  }
  .pdata BLOCK(__section_alignment__) :
  {
    KEEP (*(.pdata*))
  }
  .idata BLOCK(__section_alignment__) :
  {
    /* Descriptors, their terminating null descriptor, then the lookup and
       address tables, names and DLL names, each sorted by import library
       member so that every DLL's entries end with that DLL's null entry. */
    KEEP (SORT(*)(.idata$2))
    KEEP (SORT(*)(.idata$3))
    LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);
    . = ALIGN(8);
    KEEP (SORT(*)(.idata$4))
    __IAT_start__ = .;
    SORT(*)(.idata$5)
    __IAT_end__ = .;
    KEEP (SORT(*)(.idata$6))
    KEEP (SORT(*)(.idata$7))
    *(.data) *(SORT(.data$*))
  }
  .bss BLOCK(__section_alignment__) :
  {
    *(.bss) *(COMMON)
  }
  .reloc BLOCK(__section_alignment__) :
  {
    *(.reloc)
  }
  /DISCARD/ :
  {
    *(.debug$S) *(.debug$T) *(.debug$F) *(.drectve) *(.note.GNU-stack) *(.gnu.lto_*)
  }
}
