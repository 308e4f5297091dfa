// Block files of the paged record stores: a file of equal-sized blocks of
// records, read and written by block number, plus the index arithmetic that
// maps a global record index to its block and slot.
#pragma once
#include <cstdint>
#include <string>

// Opens an existing temporary file for reading and writing; returns a handle
// above 0, or 0 when the file cannot be opened.
int16_t OpenTempFile(const std::string& path);

// Writes blockLength records of recordSize bytes from data as block number
// `block`, extending the file as needed. Returns 0 on success, else the
// runtime error number of the failure (61 disk full, 57 device error, 52 bad
// handle).
int16_t SaveTempBlock(int32_t handle, const uint8_t* data, int32_t block, int16_t blockLength,
                      int32_t recordSize);

// Reads block `block` into data. Returns 0 on success, else the runtime error
// number (62 input past end of file, 57 device error, 52 bad handle); on
// failure data holds no meaningful bytes.
int16_t LoadTempBlock(int32_t handle, uint8_t* data, int32_t block, int16_t blockLength,
                      int32_t recordSize);

// Makes room in the file for block `block` as a block of zero bytes, without
// writing it where the file system can set the space aside (a block that was
// never written reads as zeros). Same results as SaveTempBlock; a block that
// already holds data must not be reserved again.
int16_t ReserveTempBlock(int32_t handle, int32_t block, int16_t blockLength, int32_t recordSize);

// Closes the file; the caller deletes it. Returns 0 on success.
int16_t CloseTempFile(int32_t handle, int32_t lastBlock, int16_t blockLength, int32_t recordSize);

// block = index div blockLength, slot = index mod blockLength.
void GetIndexBlock(int32_t index, int16_t blockLength, int16_t& slot, int16_t& block);
// The inverse: block * blockLength + slot.
int32_t GetGlobalIndex(int16_t slot, int16_t block, int16_t blockLength);

// Clusters needed for `size` bytes, rounded up.
int32_t GetNumClusters(int64_t size, int32_t bytesPerCluster);
